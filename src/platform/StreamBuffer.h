#pragma once
// StreamBuffer: a vertex buffer refilled every frame. Its storage is made once and only remade when a
// frame needs more than it holds (twice as much then), so the driver is not asked for new memory
// frame after frame; a frame uploads all it draws from it in one go.
#include <algorithm>
#include <cstddef>

#include "platform/Gl.h"

namespace platform {

class StreamBuffer {
  public:
    StreamBuffer() { glGenBuffers(1, &id_); }
    ~StreamBuffer() { glDeleteBuffers(1, &id_); }
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    GLuint id() const { return id_; }
    // Binds the buffer to GL_ARRAY_BUFFER and puts `bytes` of `data` at its start.
    void Fill(const void* data, std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, id_);
        if (bytes > capacity_) {
            capacity_ = std::max(bytes, capacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }

  private:
    GLuint id_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace platform
