/*
 * Drives one text field through static calls that send typing and caret keys to whichever field
 * has focus, and through taps on the screen. The fixture records what the change and end-of-edit
 * listeners are told, so tests can check how often they were called as well as the text. Positions
 * in the text are byte offsets into UTF-8, while caret moves, deletions and the length limit work
 * in whole characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/InputField.h"

namespace engine::testing {
namespace {

class InputFieldTest : public UiTest {
  protected:
    Text* label = nullptr;
    std::vector<std::string> changes, ends;
    // Must stay declared after label and the lists: MakeField sets label and adds listeners that
    // push into the lists, and an initialiser of label running later would reset it to null.
    InputField& field = MakeField();

    // The engine outlives these members and would end the edit into them as it tears down.
    void TearDown() override {
        field.onEndEdit.RemoveAllListeners();
        field.onValueChanged.RemoveAllListeners();
    }

    InputField& MakeField() {
        GameObject& o = Element(canvasObject, "Name", {0.5f, 0.5f}, {600.f, 100.f});
        o.AddComponent<Image>();
        auto& f = o.AddComponent<InputField>();
        label = &Element(o, "Text", {0.5f, 0.5f}, {580.f, 90.f}).AddComponent<Text>();
        f.textComponent = *label;
        f.onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        f.onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        return f;
    }
};

TEST_F(InputFieldTest, TypingGoesNowhereUntilAClickFocusesTheField) {
    InputField::TypeText("x");
    EXPECT_EQ(field.text(), "");
    // The centre of the screen, inside the field's 300 x 50 pixels.
    Tap({270.f, 585.f});
    ASSERT_TRUE(field.isFocused());
    InputField::TypeText("Ann");
    InputField::TypeText("a");
    EXPECT_EQ(field.text(), "Anna");
    EXPECT_EQ(label->text, "Anna");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna"}));
}

TEST_F(InputFieldTest, CaretEditsKeepWholeCharacters) {
    field.SetTextWithoutNotify("Tiên");
    field.ActivateInputField();
    EXPECT_EQ(field.caretPosition(), field.text().size());
    // The caret goes from byte 5 to byte 4, before the n; Backspace then removes bytes 2 and 3
    // together and leaves the caret at 2.
    InputField::MoveCaret(-1);
    InputField::Backspace();  // The two-byte ê.
    EXPECT_EQ(field.text(), "Tin");
    InputField::TypeText("雪");
    EXPECT_EQ(field.text(), "Ti雪n");
    InputField::Delete();
    EXPECT_EQ(field.text(), "Ti雪");
    // The move is clamped to the start, where Backspace has nothing to remove.
    InputField::MoveCaret(-10);
    InputField::Backspace();
    EXPECT_EQ(field.text(), "Ti雪");
    EXPECT_EQ(field.caretPosition(), 0u);
}

TEST_F(InputFieldTest, OneLineAndTheCharacterLimitHold) {
    field.characterLimit = 4;
    field.ActivateInputField();
    // The line break is dropped and uses up none of the limit. The four characters left take five
    // bytes, so a limit counted in bytes would lose the é.
    InputField::TypeText("ab\ncé");
    EXPECT_EQ(field.text(), "abcé");
    InputField::TypeText("z");
    EXPECT_EQ(field.text(), "abcé");
    // The refused z told no listener.
    EXPECT_EQ(changes.size(), 1u);
    field.setText("关卡关卡关卡");
    EXPECT_EQ(field.text(), "关卡关卡");
}

TEST_F(InputFieldTest, TheEditEndsOnSubmitOrOnAPressElsewhere) {
    field.ActivateInputField();
    InputField::TypeText("Bo");
    InputField::Submit();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));

    Tap({270.f, 585.f});
    EXPECT_TRUE(field.isFocused());
    Tap({270.f, 585.f});  // Pressing the field again keeps the edit going.
    EXPECT_TRUE(field.isFocused());
    // The text has not changed since the field was tapped, yet leaving it still reports the end of
    // an edit.
    Tap({10.f, 10.f});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends.size(), 2u);

    field.ActivateInputField();
    // Hiding the object has to end the edit too, or the static focus would stay on a field that
    // cannot be seen.
    field.gameObject().SetActive(false);
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(InputFieldTest, TheCaretBlinksAtItsPlaceWhileFocusedAndHoldsStillWhileTyping) {
    field.SetTextWithoutNotify("Bo");
    engine.Step();
    EXPECT_EQ(label->caretByte, -1) << "no caret before focus";
    field.ActivateInputField();
    EXPECT_EQ(label->caretByte, 2);
    EXPECT_EQ(label->text, "Bo") << "the caret is drawn, not typed into the text";
    engine.RunFrames(36);  // 0.6 s: in the dark half of the blink.
    EXPECT_EQ(label->caretByte, -1);
    engine.RunFrames(30);  // 1.1 s: on again.
    EXPECT_EQ(label->caretByte, 2);
    // Now 102 frames since focus, 1.7 s: dark again, so only the caret move below can bring it
    // back.
    engine.RunFrames(36);
    ASSERT_EQ(label->caretByte, -1);
    // An edit or a caret move shows it at once, at its new place.
    InputField::MoveCaret(-1);
    EXPECT_EQ(label->caretByte, 1);
    InputField::TypeText("é");
    // From byte 1, the two bytes of é put the caret at 3.
    EXPECT_EQ(label->caretByte, 3);
    InputField::Submit();
    EXPECT_EQ(label->caretByte, -1);
    engine.RunFrames(60);
    EXPECT_EQ(label->caretByte, -1);
}

}  // namespace
}  // namespace engine::testing
