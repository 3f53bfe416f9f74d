// The PNG writer of the framebuffer.
#pragma once

#include <string>

#include "platform/graphics.h"

// Writes the framebuffer as a 4-bit palette PNG with the VGA palette to a host path; false
// when the file cannot be written.
bool WriteGraphicsPng(const Framebuffer& frame, const std::string& hostPath);
