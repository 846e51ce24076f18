#pragma once
// ICommand: an action packed as an object, run with Execute.

namespace GameTemplate::Scripts::LevelUp::Commands {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

}  // namespace GameTemplate::Scripts::LevelUp::Commands
