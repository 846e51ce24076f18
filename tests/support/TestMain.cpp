#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests that care about log lines capture them; the rest run quietly.
    Engine::Log::EnableConsole(false);
    return RUN_ALL_TESTS();
}
