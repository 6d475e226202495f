// Screens are content: a layout loaded through the field tables, copied as a template, and
// tweened through the interface tween helpers.

#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/ContentLoader.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiTweens.h"

namespace lh::test {
namespace {

// Stands for a screen's controller that buttons call by name.
class ClickCounter : public Component {
  LH_COMPONENT(ClickCounter, Component)
 public:
  // Arguments received, in call order; the layout's Play button sends "play".
  std::vector<std::string> calls;
};
LH_DEFINE_COMPONENT(ClickCounter)

const char* kScreen = R"({
  "name": "Menu",
  "components": [
    {"type": "Canvas", "sortOrder": 2},
    {"type": "CanvasScaler", "referenceResolution": [576, 1024], "matchWidthOrHeight": 1},
    {"type": "RectTransform"},
    {"type": "ClickCounter"}
  ],
  "children": [
    {"name": "Panel",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
       {"type": "Image", "colour": [0.1, 0.2, 0.3, 0.9], "cornerRadius": 24,
        "shadow": {"colour": [0, 0, 0, 0.4], "softness": 16}}
     ],
     "children": [
       {"name": "Play",
        "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
           "anchoredPosition": [0, 60], "sizeDelta": [320, 120]},
          {"type": "Image", "sprite": "button_green", "cornerRadius": 30},
          {"type": "Button", "pressedScale": 0.9,
           "onClick": [{"target": ".:ClickCounter", "method": "Count", "argument": "play"}]}
        ],
        "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "PLAY", "fontSize": 56, "alignment": "MiddleCenter",
             "outlineColour": [0, 0, 0, 1], "outlineWidth": 3}
          ]}
        ]},
       {"name": "Energy",
        "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -80],
           "sizeDelta": [400, 30]},
          {"type": "Slider", "interactable": false, "maxValue": 60, "value": 45, "fillRect": "Panel/Energy/Fill:RectTransform"}
        ],
        "children": [
          {"name": "Fill", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "fillMethod": "Horizontal", "fillAmount": 1}
          ]}
        ]}
     ]}
  ]
})";

class ContentTest : public UiFixture {
 protected:
  // Both registrations come before any load, because the layout refers to the component and its
  // operation by name. They run again for each test, as gtest constructs the fixture anew.
  ContentTest() {
    TypeInfo::registerType<ClickCounter>();
    UiActions::define<ClickCounter>("Count", [](ClickCounter& c, const std::string& arg) { c.calls.push_back(arg); });
  }
  // Builds from text in memory; "Menu.json" is just the name that errors report. Returns null and
  // fills err when the layout is refused. Malformed JSON never gets that far, since parse throws.
  GameObject* load(const std::string& text, ContentError* err) {
    return world.system<ContentLoader>().buildObject(world, nlohmann::json::parse(text), nullptr, "Menu.json", false,
                                                     err);
  }
};

TEST_F(ContentTest, ScreenLoadsFromContentAndWorks) {
  canvasObject->setActive(false);  // only the loaded screen is on show
  ui().setScreenSize({1280, 720});
  ContentError err;
  GameObject* menu = load(kScreen, &err);
  ASSERT_TRUE(menu) << err.text();
  world.step();

  Canvas* c = menu->getComponent<Canvas>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->sortOrder, 2);
  // 720 / 1024 = 0.703125 pixels per canvas unit. Sizes authored in the layout are multiplied by
  // it on screen, so the 320-unit button is 225 pixels wide.
  const float s = 720.0f / 1024.0f;  // matched to the height
  EXPECT_NEAR(c->scaleFactor(), s, 1e-5f);

  Button* play = menu->transform().find("Panel/Play")->gameObject().getComponent<Button>();
  ASSERT_TRUE(play);
  EXPECT_FLOAT_EQ(play->pressedScale, 0.9f);
  UiRect r = play->gameObject().getComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.w, 320 * s, 1e-3f);
  EXPECT_NEAR(r.bottom(), 720 - 80 * s, 1e-3f);  // 20 margin + 60 up from the panel's bottom
  int clicks = 0;
  play->onClick.add([&] { ++clicks; });
  // The label stretches over the whole button, so the tap lands on the text first and must be
  // passed up.
  tap(r.centre());
  EXPECT_EQ(clicks, 1) << "the label's tap reaches its button";
  ClickCounter* counter = menu->getComponent<ClickCounter>();
  // The layout's ".:ClickCounter" target has resolved to the component on the screen's root, and
  // the action ran beside the listener added in code.
  EXPECT_EQ(counter->calls, std::vector<std::string>{"play"}) << "the authored action ran";

  Slider* energy = menu->transform().find("Panel/Energy")->gameObject().getComponent<Slider>();
  ASSERT_TRUE(energy && energy->fillRect);
  // The slider sets the fill's right anchor from its value, 45 / 60 = 0.75, replacing the 1
  // written in the layout.
  EXPECT_FLOAT_EQ(energy->fillRect->anchorMax.x, 0.75f);

  const UiDrawList& list = ui().buildDrawList();
  // The Energy object has a slider but no image, so it adds no quad of its own, and the label goes
  // to the text runs instead.
  ASSERT_EQ(list.quads.size(), 3u);  // panel, button, fill
  EXPECT_NEAR(list.quads[0].cornerRadius, 24 * s, 1e-4f);
  EXPECT_FLOAT_EQ(list.quads[0].shadowColour.a, 0.4f);
  EXPECT_EQ(list.quads[1].sprite, "button_green");
  ASSERT_EQ(list.runs.size(), 1u);
  EXPECT_EQ(list.runs[0].glyphCount, 4u);
  EXPECT_NEAR(list.runs[0].fontSize, 56 * s, 1e-3f);
  EXPECT_NEAR(list.runs[0].outlineWidth, 3 * s, 1e-4f);

  // A copy of the screen points at its own fill, not the original's.
  GameObject* copy = world.instantiate(*menu);
  Slider* copied = copy->transform().find("Panel/Energy")->gameObject().getComponent<Slider>();
  ASSERT_TRUE(copied->fillRect);
  // The reference was authored as a path and resolved at load. Copying has to redirect it into the
  // new tree, or the copy's slider would resize the original's bar.
  EXPECT_EQ(&copied->fillRect->gameObject(), &copy->transform().find("Panel/Energy/Fill")->gameObject());
  EXPECT_TRUE(copied->onValueChanged.empty()) << "listeners are per-life state";
  // The copy is on top (same sort order, enabled later) and its button calls its own controller.
  tap(r.centre());
  EXPECT_EQ(copy->getComponent<ClickCounter>()->calls.size(), 1u);
  EXPECT_EQ(counter->calls.size(), 1u);
  // The listener added in code stayed with the original button, so only the authored action runs
  // on the copy.
  EXPECT_EQ(clicks, 1);

  // An action naming an operation nobody defined warns and the other calls still run.
  Button* copyPlay = copy->transform().find("Panel/Play")->gameObject().getComponent<Button>();
  // The unknown action goes in first, so a press that stopped at it would never reach Count, and
  // the total below would stay at 1 instead of 2.
  copyPlay->onClickActions.insert(copyPlay->onClickActions.begin(), UiAction{copy->getComponent<ClickCounter>(), "Nope", ""});
  LogCapture logs;
  copyPlay->press();
  EXPECT_TRUE(logs.contains("interface action Nope: ClickCounter has no such operation"));
  EXPECT_EQ(copy->getComponent<ClickCounter>()->calls.size(), 2u);
}

TEST_F(ContentTest, BadLayoutNamesTheFileAndField) {
  // from is swapped for to in the good layout, and where must then appear in the location the
  // error reports.
  struct Case {
    const char* from;
    const char* to;
    const char* where;
  };
  // One row each for an enum name that doesn't exist, a vector with too few numbers, and a
  // reference to an object that isn't there.
  const Case cases[] = {
      {R"("alignment": "MiddleCenter")", R"("alignment": "Middle")", "alignment"},
      {R"("anchoredPosition": [0, 60])", R"("anchoredPosition": [0])", "anchoredPosition"},
      {R"("fillRect": "Panel/Energy/Fill:RectTransform")", R"("fillRect": "Missing:RectTransform")", "fillRect"},
  };
  for (const Case& c : cases) {
    std::string text = kScreen;
    // from must match the layout text exactly, spaces included. If it is not found, find returns
    // npos and replace throws std::out_of_range, so keep these rows in step with kScreen.
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    ContentError err;
    EXPECT_FALSE(load(text, &err)) << c.where;
    EXPECT_EQ(err.file, "Menu.json");
    // A substring search, so the location may carry more than the field's name.
    EXPECT_NE(err.where.find(c.where), std::string::npos) << err.text();
  }
  EXPECT_EQ(world.findObject("Menu"), nullptr) << "nothing half-built is left";
}

TEST_F(ContentTest, InterfaceValuesTweenAndStopWithTheirWidget) {
  RectTransform* panel = node("Panel", nullptr, {100, 100}, {0, -600});
  Image* img = panel->gameObject().addComponent<Image>();
  Slider* slider = node("Bar")->gameObject().addComponent<Slider>();
  slider->maxValue = 10;
  // Declared in the test body because the listener below keeps a reference to it while the
  // slider's tween runs.
  std::vector<float> heard;
  slider->onValueChanged.add([&](float v) { heard.push_back(v); });

  uiTweens::anchorPos(*panel, {0, 0}, 0.5f).ease(Ease::Linear);
  uiTweens::sizeDeltaY(*panel, 300, 0.5f).ease(Ease::Linear);
  uiTweens::fade(*img, 0, 0.5f).ease(Ease::Linear);
  // 25 is beyond the maximum of 10, so the tween keeps asking for more than the slider accepts and
  // the value must settle at 10.
  uiTweens::sliderValue(*slider, 25, 0.5f).ease(Ease::Linear);  // past the maximum
  world.stepSeconds(0.25f);
  // Half of the way from -600 to 0. The move covers 1200 units a second, so the slack of 20 units
  // is about a sixtieth of a second of travel.
  EXPECT_NEAR(panel->anchoredPosition.y, -300, 20);
  EXPECT_NEAR(panel->sizeDelta.x, 100, 1e-4f) << "width kept";
  // 0.75 s in all, well past the 0.5 s durations, so the end values can be compared without the
  // slack used above.
  world.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(panel->sizeDelta.y, 300);
  EXPECT_FLOAT_EQ(img->colour.a, 0);
  EXPECT_FLOAT_EQ(slider->value, 10) << "the slider's clamp holds under a tween";
  EXPECT_FALSE(heard.empty());

  // Killing the object's tweens reaches them; a widget destroyed alone is never written again.
  Tween t = uiTweens::fillAmount(*img, 0, 1);
  // The earlier tweens have run out, so only the fill counts. It was started on the Image but is
  // found through the object's transform.
  EXPECT_EQ(tweens::kill(panel->transform()), 1);
  EXPECT_FALSE(t.isActive());
  // Taken while panel is still valid: destroying the RectTransform leaves its object alive, and
  // the checks below need that object.
  GameObject& object = panel->gameObject();
  uiTweens::anchorPos(*panel, {0, 500}, 1);
  world.destroy(panel);
  world.stepSeconds(0.5f);  // nothing writes into the dead rectangle (the sanitizer build would see it)
  EXPECT_EQ(object.getComponent<RectTransform>(), nullptr);
  // 1.1 s since the move was started, more than its 1 s duration, so it has ended by its own time
  // even though its widget is gone.
  world.stepSeconds(0.6f);
  EXPECT_FALSE(tweens::isTweening(object.transform())) << "the orphaned tween ran out harmlessly";
}

}  // namespace
}  // namespace lh::test
