#pragma once
// The windows are laid out in the display's own pixels for the screen they switch to: every
// position, size, picture and font is given in device pixels. A desktop's scale (a scale factor,
// per-screen factors, a dots-per-inch setting) would enlarge them past that screen and resample
// the pictures, so none applies to these programs.

// Sets up the environment and the application attributes so that one window pixel is one device
// pixel on every platform, and a point is reckoned at 96 dots per inch, what the layout was made
// for. Called before the application object is built, which reads them.
void UseDevicePixels();
