# bench_render: preparing and drawing a crowded round's frame.
q_bench(render "${CMAKE_CURRENT_LIST_DIR}/BenchRender.cpp" DEPS content QGame::engine_render QGame::engine_storage)
target_include_directories(bench_render PRIVATE "${PROJECT_SOURCE_DIR}")
