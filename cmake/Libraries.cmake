# Third-party code comes from Debian (scripts/packages.txt). Asio, CLI11, glm and nlohmann-json are headers on the
# default include path and need no target.
find_package(PkgConfig REQUIRED)

# zq_find_library(sdl sdl2) makes the target Lib::sdl from pkg-config's modules.
function(zq_find_library name)
    pkg_check_modules(ZQ_LIB_${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(Lib::${name} ALIAS PkgConfig::ZQ_LIB_${name})
endfunction()

zq_find_library(crypto libcrypto)
zq_find_library(fmt fmt)
zq_find_library(zlib zlib)
if(ZQ_CORE_ONLY)
    return()
endif()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
zq_find_library(alsa alsa)
zq_find_library(bullet bullet)
zq_find_library(curl libcurl)
zq_find_library(epoxy epoxy)
zq_find_library(freetype freetype2)
zq_find_library(httplib cpp-httplib openssl)
zq_find_library(imgui imgui stb)
zq_find_library(openal openal)
zq_find_library(pugixml pugixml)
zq_find_library(qrencode libqrencode)
zq_find_library(sdl sdl2)
zq_find_library(sndfile sndfile)
zq_find_library(stb stb)
zq_find_library(theora theoradec theoraenc ogg)
zq_find_library(tinygltf tinygltf)

find_file(ZQ_FONT_FILE wqy-microhei.ttc PATHS /usr/share/fonts PATH_SUFFIXES truetype/wqy wenquanyi REQUIRED)
