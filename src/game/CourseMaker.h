#pragma once
// CourseMaker: what the game controller asks of a course, to build itself. The course's MapManager
// answers it. The controller waits until the course and its bridge list have woken.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class CourseMaker {
  public:
    // The course and its bridge list, each set when it wakes.
    static inline engine::Ref<engine::Component> current;
    static inline engine::Ref<engine::Component> connectors;

    virtual ~CourseMaker() = default;
    // Lays out a hand-made course.
    virtual void GenMap() = 0;
    // Generates a course.
    virtual void AutoGenMap() = 0;
};

}  // namespace snowbridge
