#pragma once
// InputField: a one-line text box. A click focuses it; while focused, what the player types arrives
// from the platform through the static calls below and goes in at the caret (a byte offset that
// always sits between whole UTF-8 characters). Line breaks are dropped. Ending the edit (Submit, a
// press elsewhere, losing focus) tells the onEndEdit listeners.
#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
  public:
    Ref<Text> textComponent;
    // In characters; 0 is no limit.
    std::size_t characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);
    std::size_t caretPosition() const { return caret_; }
    bool isFocused() const { return focused_.get() == this; }

    void ActivateInputField();
    void DeactivateInputField();

    // The focused field, if any.
    static InputField* focused() { return focused_.get(); }
    // From the platform's keyboard: typed text, and the editing keys.
    static void TypeText(const std::string& utf8);
    static void Backspace();
    static void Delete();
    static void MoveCaret(int characters);
    static void Submit();

    // The caret shows for half of each period while the field is focused, from the moment of focus
    // or of the last edit, in real time.
    static constexpr double kCaretBlinkPeriod = 1.0;

  protected:
    void OnClick() override { ActivateInputField(); }
    void OnDisable() override;
    void Update() override;

  private:
    void Insert(const std::string& utf8);
    void EraseBefore();
    void EraseAfter();
    void Step(int characters);
    void Changed();
    void ShowText();
    void ShowCaret();

    static inline Ref<InputField> focused_;
    std::string text_;
    std::size_t caret_ = 0;
    double blinkFrom_ = 0.0;
};

}  // namespace engine
