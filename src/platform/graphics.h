// The VGA graphics screen: a 640 x 480 framebuffer of 16 colours and its drawing primitives.
#pragma once

#include <cstdint>
#include <string>

constexpr int GraphicsWidth = 640;
constexpr int GraphicsHeight = 480;

// One colour index (0-15, the VGA palette) per pixel, row by row from the top left.
struct Framebuffer {
    uint8_t Pixels[GraphicsHeight][GraphicsWidth];
};

// The graphics screen every primitive draws into; presenters only show it.
extern Framebuffer Graphics;

// The standard 16-colour VGA palette as 0xRRGGBB.
extern const uint32_t VgaPalette[16];

// Sets every pixel to colour 0.
void ClearGraphics();
// Sets the drawing colour (0-15) of lines, circles, rectangles and text.
void SetDrawColour(uint8_t colour);
// The drawing colour.
uint8_t DrawColour();
// Chooses dashed (the VGA dashed pattern) or solid lines for lines and rectangles.
void SetLineDashed(bool dashed);
// Sets one pixel to colour; points off the screen are ignored.
void PutPixel(int x, int y, uint8_t colour);
// Colour of pixel (x, y); 0 off the screen.
uint8_t GetPixel(int x, int y);
// A line from (x1, y1) to (x2, y2) in the drawing colour and line style, clipped to the screen.
void DrawLine(int x1, int y1, int x2, int y2);
// A circle of radius r around (x, y) in the drawing colour (radius 0 is a pixel).
void DrawCircle(int x, int y, int r);
// A rectangle outline with corners (x1, y1) and (x2, y2) in the drawing colour and line style.
void DrawRectangle(int x1, int y1, int x2, int y2);
// Text in the 8 x 8 font with its top left corner at (x, y), in the drawing colour; nothing
// is drawn when no console font could be loaded.
void DrawGraphicsText(int x, int y, const std::string& text);
