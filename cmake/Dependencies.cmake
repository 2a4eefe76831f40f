# Every third-party library, found once. Libraries without CMake or pkg-config
# files get an INTERFACE imported target here so the rest of the tree only
# ever links targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)

if(SIRENROW_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SIRENROW_BENCH)
  find_package(benchmark REQUIRED)
endif()
