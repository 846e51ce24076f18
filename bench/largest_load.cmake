q_bench(largest_load BenchLargestLoad.cpp DEPS fmt::fmt)
add_dependencies(bench_largest_load game)
target_compile_definitions(bench_largest_load PRIVATE
  Q_GAME_EXECUTABLE="$<TARGET_FILE:game>"
  Q_LARGEST_LOAD_DATA="${CMAKE_CURRENT_SOURCE_DIR}/largest_load/GameData.json")
