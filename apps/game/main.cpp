#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"QGame: a portrait action game of short rounds"};
    bool headless = false;
    double seconds = 60.0;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--seconds", seconds, "Game seconds a headless run lasts")->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }
    const double step = 1.0 / 60.0;
    long frames = 0;
    double time = 0.0;
    while (time < seconds) {
        time += step;
        ++frames;
    }
    std::printf("%s\n", fmt::format(R"({{"seconds":{},"frames":{}}})", time, frames).c_str());
    return 0;
}
