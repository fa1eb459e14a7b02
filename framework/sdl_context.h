#pragma once
// The SDL objects behind the window and the picture. Private to the framework's own
// sources: nothing the game includes sees SDL.

#include <SDL.h>

struct DisplayContext {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The persistent picture every drawing goes to; only Cls clears it. With SDL's software
  // renderer the picture is `surface`, the renderer's own target (picture stays null), so
  // that the framework can reach its pixels too (see software_fill.cpp).
  SDL_Texture* picture = nullptr;
  SDL_Surface* surface = nullptr;
  int width = 0;
  int height = 0;
  // True when the renderer is SDL's software renderer.
  bool software = false;
  // Set where blending rounds to nearest, so that a translucent black layer alone never
  // takes a dark pixel down to black: such layers then also subtract 1/255 (see
  // DrawRect).
  bool fade_subtracts = false;
  SDL_BlendMode subtract_blend = SDL_BLENDMODE_INVALID;
  // Where the renderer gives the same values: the darkening and the subtraction as one
  // layer, dst * (1 - a) - 1/255, of colour (1, 1, 1)/255 and alpha a.
  bool fade_in_one_pass = false;
  SDL_BlendMode fade_blend = SDL_BLENDMODE_INVALID;
  // Changes whenever a renderer goes away, so textures made for it are known to be gone.
  unsigned generation = 1;
};

DisplayContext& Display();

// True when drawing operations should touch pixels: a renderer exists and the headless
// no-draw mode is off.
bool DrawingToPixels();

// Brings up SDL's event and timer subsystems once (and the dummy drivers when headless).
void EnsureSdlCore();

// Takes in the window's pending events (every input query starts with this).
void PumpEvents();
// True once after a close request arrived (consumes it).
bool TakeCloseRequest();
// The window id that pushed window events carry.
Uint32 DisplayWindowId();
