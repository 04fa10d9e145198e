// Memory of the glyph atlas once a Japanese screen's worth of characters is in it: kana and a block
// of common ideographs at the sizes the UI draws. Reports the atlas's bytes on the processor's side
// (the card holds as many) and its height; the time is that of filling a fresh atlas.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/TextLayout.h"

namespace {

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string JapaneseScreen() {
    std::string text;
    for (char32_t c = 0x3041; c <= 0x3093; ++c) text += Utf8(c);  // Hiragana.
    for (char32_t c = 0x30A1; c <= 0x30F3; ++c) text += Utf8(c);  // Katakana.
    for (char32_t c = 0x4E00; c < 0x4E00 + 80; ++c) text += Utf8(c);
    return text + "0123456789+-%:/.,";
}

void BM_GlyphAtlasJapanese(benchmark::State& state) {
    const std::string text = JapaneseScreen();
    const int sizes[] = {28, 40, 56};
    std::size_t bytes = 0;
    int height = 0;
    for (auto _ : state) {
        auto layout = std::make_unique<platform::TextLayout>();
        for (const int size : sizes) benchmark::DoNotOptimize(layout->Layout(text, size).glyphs.data());
        bytes = layout->atlas().texture()->texels.capacity();
        height = layout->atlas().height();
    }
    state.counters["atlas_bytes"] = static_cast<double>(bytes);
    state.counters["atlas_height"] = static_cast<double>(height);
}
BENCHMARK(BM_GlyphAtlasJapanese)->Unit(benchmark::kMillisecond);

}  // namespace
