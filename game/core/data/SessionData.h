#pragma once
// SessionData: a value record kept free for what a session will carry; no
// field yet, and nothing reads or writes it.

namespace GameTemplate::Scripts::GameData {

struct SessionData {};

}  // namespace GameTemplate::Scripts::GameData
