#pragma once
// The interface's style assets, checked once at start with the rest of the
// designer data, before any scene is built: a style that cannot be read
// would otherwise first fail while a screen or a popup is being built, in
// the middle of a frame, and leave a half-drawn window.

namespace Content {

// Reads every style the game's templates name (the button styles and the
// popup frame), as the templates will, so that each is read once and shared
// from then on. Engine::DataError naming the file and the member for a
// missing, empty or faulty asset (see StyleAssets).
void CheckStyleAssets();

}  // namespace Content
