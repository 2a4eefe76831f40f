/*
 * Drives buttons and toggles by calling them directly, with no touch or layout involved, and
 * checks what their bound operations did. The panel fixture binds the widgets to a recorder, so a
 * click shows up as an entry in its lists, while refused clicks leave them empty and write a
 * reason to the log. Listeners added in code are checked beside the bindings from the file.
 */
#include "UiWorld.h"
#include "platform/core/DataError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <functional>

namespace sr::test {
namespace {

class WidgetTest : public ::testing::Test {
protected:
    Button& Police() { return *w.Find("/Canvas/Panel/Police").GetComponent<Button>(); }
    Button& Crook() { return *w.Find("/Canvas/Panel/Crook").GetComponent<Button>(); }
    Toggle& Sound() { return *w.Find("/Canvas/Panel/Sound").GetComponent<Toggle>(); }
    UiWorld w;
};

TEST_F(WidgetTest, ClickRunsTheBoundOperationsWithTheirArguments) {
    int listened = 0;
    Police().AddListener([&] { ++listened; });
    Police().Click();
    Crook().Click();  // bound through a path target
    Police().Click();
    EXPECT_EQ(w.recorder().modes, (std::vector<std::string>{"Police", "Crook", "Police"}));
    // The listener belongs to Police alone, so it hears two of the three clicks.
    EXPECT_EQ(listened, 2);
}

TEST_F(WidgetTest, ClickIsRefusedWhenThePlayerCouldNotPress) {
    struct Case {
        const char* name;
        // Breaks one condition for pressing and leaves the others as they are, so the reason in
        // the log can come from that one alone.
        std::function<void(UiWorld&, Button&)> spoil;
        const char* why;
    } cases[] = {
        {"not interactable", [](UiWorld&, Button& b) { b.SetInteractable(false); }, "not interactable"},
        {"its panel is hidden", [](UiWorld& w, Button&) { w.Find("/Canvas/Panel").SetActive(false); },
         "its object is inactive"},
        {"the button itself is hidden", [](UiWorld&, Button& b) { b.gameObject().SetActive(false); },
         "its object is inactive"},
        {"the component is disabled", [](UiWorld&, Button& b) { b.SetEnabled(false); }, "disabled"},
    };
    for (const Case& c : cases) {
        // A new world for each case, since a button or panel spoilt by one would make the next
        // refuse for the wrong reason.
        UiWorld fresh;
        Button& police = *fresh.Find("/Canvas/Panel/Police").GetComponent<Button>();
        c.spoil(fresh, police);
        police.Click();
        EXPECT_TRUE(fresh.recorder().modes.empty()) << c.name;
        EXPECT_TRUE(fresh.log.Contains(c.why)) << c.name;
    }
}

TEST_F(WidgetTest, ButtonLooksTintItsImage) {
    Image& look = *w.Find("/Canvas/Panel/Police").GetComponent<Image>();
    EXPECT_EQ(look.tint(), Police().normalColor);
    Police().SetInteractable(false);
    // The tint changes within SetInteractable itself; no step is needed before the image shows it.
    EXPECT_EQ(look.tint(), Police().disabledColor);
    Color drawn = look.DrawColor();
    // The tint multiplies the image's own colour and does not replace it, so a half-transparent
    // image stays so in each state.
    EXPECT_FLOAT_EQ(drawn.a, look.color.a * Police().disabledColor.a);
    Police().SetInteractable(true);
    EXPECT_EQ(look.tint(), Police().normalColor);
}

TEST_F(WidgetTest, ToggleReportsEveryChangeOfItsValue) {
    Toggle& sound = Sound();
    Image& mark = *w.Find("/Canvas/Panel/Sound/Mark").GetComponent<Image>();
    std::vector<bool> heard;
    sound.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(sound.isOn);
    EXPECT_TRUE(mark.enabled());

    // The toggle starts on, so a click turns it off and hides its mark. Of the four changes asked
    // for here, two are reported: the click and SetIsOn(true). Setting the value it already has is
    // no change, and the last call is silent by design.
    sound.Click();
    EXPECT_FALSE(sound.isOn);
    EXPECT_FALSE(mark.enabled());
    sound.SetIsOn(false);  // no change, no event
    sound.SetIsOn(true);
    sound.SetIsOnWithoutNotify(false);
    EXPECT_EQ(w.recorder().sounds, (std::vector<bool>{false, true}));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // The second call names its own argument.
    EXPECT_EQ(w.recorder().modes, (std::vector<std::string>{"Toggled", "Toggled"}));

    sound.SetInteractable(false);
    sound.Click();
    // The value was already off, so a click that got through would have turned it on.
    EXPECT_FALSE(sound.isOn);
}

// The mistake must come out while the file loads, not at the first click. SelectMode takes a
// string and a toggle's event carries a bool. The message has to name both the event and the
// operation, so that the line can be found in the file.
TEST_F(WidgetTest, AToggleCallToAnOperationThatTakesNoValueIsABadFile) {
    TestWorld t;
    RegisterUiTypes(t.types);
    // Registered so that the recorder is a known type and the load can get as far as the call
    // itself.
    t.Register<UiRecorder>();
    try {
        t.Load("ui/bad_toggle.json");
        ADD_FAILURE() << "the file loaded";
    } catch (const DataError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("onValueChanged"), std::string::npos) << message;
        EXPECT_NE(message.find("SelectMode"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace sr::test
