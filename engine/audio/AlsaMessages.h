#pragma once
// ALSA, the sound library SDL opens on Linux, writes its own complaints
// straight to stderr: on a machine with a display and no sound card, eight
// lines of "ALSA lib ..." before the game has said a word. RouteAlsaMessages
// hands them to the engine log instead, as info lines (on the console with
// --verbose only), each "audio: ALSA: <what it said>".
//
// It loads the library the way SDL does (by its soname, so both share one
// copy) and leaves it loaded for the rest of the process, since ALSA keeps
// the handler. Where there is no ALSA it does nothing. Call before SDL's
// audio starts; main thread only; once is enough, later calls do nothing.

namespace Engine::Audio {

void RouteAlsaMessages();

}  // namespace Engine::Audio
