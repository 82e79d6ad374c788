/*
 * Builds a complete scene as JSON text and supplies the component that scene relies on. The
 * generated data names the ErrorScreen class and a button whose press runs its "menu" step, so the
 * button and the back key end in the same method. The message is wrapped before it goes into the
 * data.
 */
#include "game/core/error_screen.h"

#include <nlohmann/json.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/step.h"
#include "game/core/scene_flow.h"

namespace game {

namespace {
/// Characters a line of the message holds at its text height on the narrowest screen.
constexpr std::size_t message_width = 62;
}  // namespace

const engine::StepTable* ErrorScreen::step_table() const {
  // This name must match the button's TouchDown value in error_screen_text.
  static constexpr engine::StepEntry steps[] = {engine::step<&ErrorScreen::menu>("menu")};
  static constexpr engine::StepTable table{steps};
  return &table;
}

void ErrorScreen::update() {
  if (engine().input().back_went_down()) menu();
}

void ErrorScreen::menu() {
  engine().load_scene(build::main_menu);
}

std::string wrap_lines(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t line = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::size_t end = space == std::string::npos ? text.size() : space;
    const std::size_t word = end - at;
    // The 1 counts the joining space. With width 5, "aa bb cc" puts "aa bb" on one line (2 + 1 + 2
    // = 5) and breaks before "cc" (5 + 1 + 2 = 8). A word longer than the width overflows its own
    // line, as it is never split.
    if (line > 0 && line + 1 + word > width) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out.append(text, at, word);
    line += word;
    // Steps over the space; after the last word this passes the end of the text and ends the loop.
    at = end + 1;
  }
  return out;
}

std::string error_screen_text(const std::string& message) {
  using nlohmann::json;
  auto label = [](const char* name, double y, std::string text, double height, const char* colour) {
    return json{{"name", name},
                {"position", {0, y}},
                {"text", {{"text", std::move(text)}, {"height", height}, {"color", colour}}}};
  };
  json scene = {
      {"name", "error"},
      {"background", "#fbe8cc"},
      {"objects",
       {{{"name", "error_screen"}, {"components", {{{"class", "ErrorScreen"}}}}},
        label("error_title", 2.2, "The game could not open this part", 0.42, "#5a3a2e"),
        label("error_message", 0.4, wrap_lines(message, message_width), 0.17, "#5a3a2e"),
        {{"name", "error_menu"},
         {"position", {0, -2.3}},
         {"text", {{"text", "Back to the menu"}, {"height", 0.36}, {"color", "#2f7d32"}}},
         {"collider", {{"size", {4.4, 0.9}}}},
         {"components",
          // Acts on the press itself: nothing here is worth a moment's wait.
          {{{"class", "TouchButton"},
            {"targetObject", "error_screen"},
            {"TouchDown", "menu"},
            {"targetScale", 1.0}}}}}}},
  };
  return scene.dump(2);
}

}  // namespace game
