/*
 * Keeps the text, caret and focus of one-line text boxes. Keyboard input enters through the static
 * calls, which pass it to the focused field and do nothing without one. Edits change text_ and
 * caret_ together, then go through Changed, which refreshes the Text component before telling
 * listeners. One static reference holds the focus, so at most one field has it.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Clock.h"

namespace engine {
namespace {

bool IsContinuation(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The first `count` whole characters of s.
std::string FirstCharacters(const std::string& s, std::size_t count) {
    std::size_t i = 0, seen = 0;
    while (i < s.size()) {
        if (!IsContinuation(s[i])) {
            // Stops only at the start of the next character, so the last one keeps all its bytes:
            // for a two-byte letter followed by "a", count 1 returns two bytes.
            if (seen == count) break;
            ++seen;
        }
        ++i;
    }
    return s.substr(0, i);
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit > 0) text = FirstCharacters(text, characterLimit);
    text_ = std::move(text);
    caret_ = text_.size();
    ShowText();
}

void InputField::setText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after filtering, so a change that is wholly stripped or cut away stays silent.
    if (text_ != before)
        CallbackGuard::Run(*this, "onValueChanged", [this] { onValueChanged.Invoke(text_); });
}

void InputField::ActivateInputField() {
    if (isFocused() || !IsInteractable()) return;
    // The old field ends its edit, and its onEndEdit runs, before this one takes the focus.
    if (InputField* other = focused()) other->DeactivateInputField();
    focused_ = Ref<InputField>(this);
    caret_ = text_.size();
    blinkFrom_ = Time::unscaledTime();
    ShowCaret();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus is cleared before the listeners run, so one that calls this again returns at the check
    // above.
    focused_ = Ref<InputField>();
    ShowCaret();
    CallbackGuard::Run(*this, "onEndEdit", [this] { onEndEdit.Invoke(text_); });
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Insert(const std::string& utf8) {
    std::string clean = utf8;
    std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit > 0) {
        const std::size_t have = CountCharacters(text_);
        // Tests for a full field first, because the unsigned subtraction would wrap. With limit 5
        // and 3 characters present, 2 more fit.
        clean = have >= characterLimit ? std::string() : FirstCharacters(clean, characterLimit - have);
    }
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    Changed();
}

void InputField::EraseBefore() {
    if (caret_ == 0) return;
    // Steps back over continuation bytes to the character's first byte, so a whole character goes.
    std::size_t start = caret_ - 1;
    while (start > 0 && IsContinuation(text_[start])) --start;
    text_.erase(start, caret_ - start);
    caret_ = start;
    Changed();
}

void InputField::EraseAfter() {
    if (caret_ >= text_.size()) return;
    std::size_t end = caret_ + 1;
    while (end < text_.size() && IsContinuation(text_[end])) ++end;
    text_.erase(caret_, end - caret_);
    Changed();
}

void InputField::Step(int characters) {
    for (; characters < 0 && caret_ > 0; ++characters) {
        // Moves one byte, then on to a character boundary: from byte 3, after a two-byte letter
        // starting at 1, the caret lands on 1.
        --caret_;
        while (caret_ > 0 && IsContinuation(text_[caret_])) --caret_;
    }
    for (; characters > 0 && caret_ < text_.size(); --characters) {
        ++caret_;
        while (caret_ < text_.size() && IsContinuation(text_[caret_])) ++caret_;
    }
    blinkFrom_ = Time::unscaledTime();
    ShowCaret();
}

void InputField::Changed() {
    ShowText();
    CallbackGuard::Run(*this, "onValueChanged", [this] { onValueChanged.Invoke(text_); });
}

void InputField::ShowText() {
    if (Text* t = textComponent.get()) t->text = text_;
    // Typing keeps the caret steady; it blinks again from here.
    blinkFrom_ = Time::unscaledTime();
    ShowCaret();
}

void InputField::Update() {
    if (isFocused()) ShowCaret();
}

void InputField::ShowCaret() {
    Text* t = textComponent.get();
    if (!t) return;
    // With a period of 1 second, 1.3 seconds after the last edit gives phase 0.3 and a visible
    // caret; 1.7 gives 0.7 and -1, no caret.
    const double phase = std::fmod(Time::unscaledTime() - blinkFrom_, kCaretBlinkPeriod);
    const bool on = isFocused() && phase < kCaretBlinkPeriod * 0.5;
    t->caretByte = on ? static_cast<int>(caret_) : -1;
}

void InputField::TypeText(const std::string& utf8) {
    if (InputField* f = focused()) f->Insert(utf8);
}
void InputField::Backspace() {
    if (InputField* f = focused()) f->EraseBefore();
}
void InputField::Delete() {
    if (InputField* f = focused()) f->EraseAfter();
}
void InputField::MoveCaret(int characters) {
    if (InputField* f = focused()) f->Step(characters);
}
void InputField::Submit() {
    if (InputField* f = focused()) f->DeactivateInputField();
}

}  // namespace engine
