# bench_physics: the engine's ray and circle casts in a crowd on mixed layers
# (also a wide cast for the lone player), and the stress arena's physics step,
# against raw Box2D queries and steps over the same bodies as the floor.
q_bench(physics "${CMAKE_CURRENT_LIST_DIR}/BenchPhysics.cpp" DEPS QGame::engine_physics QGame::engine_core)
