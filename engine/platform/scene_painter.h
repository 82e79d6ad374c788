#pragma once
// Draws a frame of the game with an SDL renderer: the camera's background, the scene's pictures,
// particles and text in drawing order, and the adverts over them. The window and the headless
// screenshots draw through this same painter.

#include <optional>
#include <string>

#include "engine/platform/picture_cache.h"
#include "engine/platform/text_cache.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace engine {

class Engine;

class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, const std::string& font_file);

  /// Opens the font; false with a message naming the file.
  bool open(std::string& error) { return text_.open(error); }
  /// The loaded scene changed: its pictures are made before the next frame is drawn.
  void scene_changed() { prepared_.reset(); }
  /// The renderer lost its textures: every picture and text is made again before the next frame.
  void textures_lost() {
    pictures_.clear();
    text_.clear();
    prepared_.reset();
  }
  /// At launch the window wants its first frame on screen at once: the first frame then makes only
  /// the pictures it shows, and the rest of the first scene's pictures are made on the frame after.
  void show_first_frame_early() { first_frame_early_ = true; }
  /// Rasterises every picture the loaded scene may show, at its size now, for a w x h screen,
  /// and forgets the pictures of the scene before. False with a message naming a bad picture.
  bool prepare(Engine& engine, int width, int height, std::string& error);
  /// Draws the frame into the renderer's target, w x h pixels. False with a message naming a
  /// picture that could not be drawn (the rest of the frame is drawn).
  bool paint(Engine& engine, int width, int height, std::string& error);

  PictureCache& pictures() { return pictures_; }

 private:
  struct SceneId {
    int index = -1;
    std::string name;
    bool operator==(const SceneId&) const = default;
  };
  /// Picks the rasters of the commands and asks for the tiles a w x h screen shows (or, when
  /// `all_small` is set, every tile of a picture that is not tiled, on screen or not).
  bool lay_out(const std::vector<DrawCommand>& commands, float ppu, Vec2 screen_centre, int width,
               int height, bool all_small, std::string& error);
  void draw_picture(const DrawCommand& c, const PictureCache::Raster& raster, float ppu,
                    Vec2 screen_centre, int width, int height);
  void draw_label(const DrawCommand& c, float ppu, Vec2 screen_centre, int width, int height);
  void use_folder(const Engine& engine);
  void report(Engine& engine, const std::string& error);

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextCache text_;
  std::optional<DrawListBuilder> builder_;
  std::optional<SceneId> prepared_;
  bool first_frame_early_ = false;
  std::vector<PictureCache::Raster*> rasters_;  ///< per command of the frame being drawn
  std::string reported_;                        ///< errors already written to the log
};

}  // namespace engine
