#pragma once
// The browser's side of the web backend, written in JavaScript (web_library.js): the canvas and
// its WebGL drawing, pictures decoded by the browser, Web Audio, pointer and key events, the page's
// visibility, links and the network. Coordinates are the canvas's pixels, origin top left; colours
// are 0..1; angles are degrees counter-clockwise on screen.

extern "C" {

/// Makes the WebGL context of the page's canvas; 0 when the browser cannot give one.
int cas_open();
/// The canvas's size in pixels now (its backing store follows the page's size).
void cas_canvas_size(int* width, int* height);
/// Seconds on a clock that stands still while the page is hidden.
double cas_now();
/// 1 while the page is hidden (another tab, the phone's home screen).
int cas_hidden();

/// The next pointer or key event, oldest first; 0 when none is left. Kinds: see web_frontend.cpp.
int cas_next_input(int* kind, int* finger, float* x, float* y);

/// Starts decoding the SVG picture at `path` of the file system under number `id`.
void cas_picture_load(int id, const char* path);
/// 1 decoded, 0 still decoding, -1 it cannot be decoded.
int cas_picture_state(int id);

/// A frame: cleared to the colour, then drawn in call order, shown at cas_frame_end unless a
/// picture of it is still decoding (the frame before then stays on screen).
void cas_frame_begin(float r, float g, float b);
void cas_draw_picture(int id, float cx, float cy, float w, float h, float angle, int flip_x,
                      int flip_y, float u0, float u1, float r, float g, float b, float a);
/// Text with capitals `cap` px high centred on cy, its left edge, middle or right edge (align
/// -1, 0, 1) at cx; stretched across by `stretch`; turned about (cx, cy).
void cas_draw_text(const char* text, float cap, float cx, float cy, float stretch, float angle,
                   int flip_x, int flip_y, int align, int outline, float r, float g, float b,
                   float a);
/// The width of text drawn with capitals `cap` px high.
float cas_text_width(const char* text, float cap);
void cas_fill_rect(float x, float y, float w, float h, float r, float g, float b, float a);
/// A convex polygon of `count` points, x and y interleaved.
void cas_fill_polygon(const float* xy, int count, float r, float g, float b, float a);
/// What follows is drawn only inside this rectangle (rounded to whole pixels).
void cas_clip(float x, float y, float w, float h);
void cas_frame_end();

/// Sound: a voice plays the clip in the file at `path` (decoded on first use).
void cas_sound_play(int voice, const char* path, int loop, float volume);
void cas_sound_stop(int voice);
void cas_sound_volume(int voice, float volume);
/// 0 playing (or still loading), 1 ended, -1 the clip cannot be loaded.
int cas_sound_state(int voice);
/// The clip's length in seconds, or -1 while it is unknown.
double cas_sound_seconds(int voice);
/// Starts decoding a clip before it is played.
void cas_sound_preload(const char* path);
/// Stops or restarts every voice where it is.
void cas_sound_pause(int paused);

/// Opens an http(s) link in a new tab; 0 when it was not opened.
int cas_open_url(const char* url);
/// 1 while the browser says it is online.
int cas_online();
/// Asks the screen to stay on (where the browser allows it).
void cas_keep_screen_on();
/// Keeps the file at `path` in the browser's local storage: writes the stored copy there now (its
/// folder made), and stores the file again each time it is renamed into place, which is how the
/// preference store finishes every write.
void cas_keep_file(const char* path);
/// Writes a line of the game's log to the browser's console.
void cas_log(int error, const char* text);
}
