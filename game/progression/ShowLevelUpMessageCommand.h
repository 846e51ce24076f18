#pragma once
// ShowLevelUpMessageCommand: sends its message as a LevelUpMessageEvent on
// the shared bus, for the message line to show.

#include <string>

#include "game/progression/ICommand.h"

namespace GameTemplate::Scripts::LevelUp::Commands {

class ShowLevelUpMessageCommand final : public ICommand {
public:
    explicit ShowLevelUpMessageCommand(std::string message) : _message(std::move(message)) {}

    void Execute() override;

private:
    std::string _message;
};

}  // namespace GameTemplate::Scripts::LevelUp::Commands
