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
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)

pkg_check_modules(epoxy REQUIRED IMPORTED_TARGET epoxy)
# libstb already holds the implementations: never define STB_*_IMPLEMENTATION.
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)

# Bullet's own config file has broken relative paths on Debian; the module
# mode gives include dirs and libraries only.
find_package(Bullet REQUIRED)
add_library(Bullet::Bullet INTERFACE IMPORTED)
target_include_directories(Bullet::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(Bullet::Bullet INTERFACE ${BULLET_LIBRARIES})

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(Recast::Recast INTERFACE IMPORTED)
target_include_directories(Recast::Recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(Recast::Recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny::tweeny INTERFACE IMPORTED)
target_include_directories(tweeny::tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

if(SIRENROW_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SIRENROW_BENCH)
  find_package(benchmark REQUIRED)
endif()
