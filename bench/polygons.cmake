# bench_polygons: the polygon mesh fill on a cache hit and a miss, against
# Dear ImGui's anti-aliased rounded rectangle as the baseline. Debian's
# libimgui.a needs the stb library (font packing) and libm.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui)
find_library(STB_LIBRARY NAMES stb)
if(IMGUI_INCLUDE_DIR AND IMGUI_LIBRARY AND STB_LIBRARY)
  q_bench(polygons "${CMAKE_CURRENT_LIST_DIR}/BenchPolygons.cpp" DEPS QGame::polygons)
  target_include_directories(bench_polygons SYSTEM PRIVATE "${IMGUI_INCLUDE_DIR}")
  target_link_libraries(bench_polygons PRIVATE "${IMGUI_LIBRARY}" "${STB_LIBRARY}" m)
else()
  message(WARNING "bench_polygons needs libimgui-dev and libstb-dev; not built")
endif()
