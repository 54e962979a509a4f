# The web build's libraries, under the names the native build finds them by, so the layers link the
# same targets on both. SDL2, SDL2_mixer, SQLite and zlib were built for the web by scripts/web into
# SOULGATE_WEB_PREFIX; the header-only libraries come from the Debian packages' headers, linked
# one by one into include-host/ (the whole of /usr/include would bring glibc's headers along).
if(NOT SOULGATE_WEB_PREFIX)
  message(FATAL_ERROR "the web build is made by scripts/web build")
endif()
set(web_include ${SOULGATE_WEB_PREFIX}/include)
set(host_include ${SOULGATE_WEB_PREFIX}/include-host)

function(soulgate_web_lib name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}")
  endif()
  if(W_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${W_LIBS}")
  endif()
endfunction()

soulgate_web_lib(nlohmann_json::nlohmann_json INCLUDES ${host_include})
soulgate_web_lib(glm::glm INCLUDES ${host_include})
soulgate_web_lib(cereal::cereal INCLUDES ${host_include})
soulgate_web_lib(CURL::libcurl INCLUDES ${host_include})
soulgate_web_lib(ZLIB::ZLIB INCLUDES ${web_include} LIBS ${SOULGATE_WEB_PREFIX}/lib/libz.a)
soulgate_web_lib(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${SOULGATE_WEB_PREFIX}/lib/libsqlite3.a)
soulgate_web_lib(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${SOULGATE_WEB_PREFIX}/lib/libSDL2.a)
soulgate_web_lib(SDL2_mixer::SDL2_mixer INCLUDES ${web_include}/SDL2 LIBS ${SOULGATE_WEB_PREFIX}/lib/libSDL2_mixer.a)
# WebGL 2 comes with emscripten (engine/compat/gl.h); stb's implementations are compiled here, as
# Debian's prebuilt libstb is a native library.
soulgate_web_lib(PkgConfig::EPOXY)
add_library(soulgate_web_stb STATIC ${CMAKE_SOURCE_DIR}/web/stb.c)
target_include_directories(soulgate_web_stb PUBLIC ${host_include}/stb ${host_include})
add_library(PkgConfig::STB ALIAS soulgate_web_stb)

# The layers link whole archives (their self-registration objects are named by nothing).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Exceptions: the scene builder unwinds a failed load with one and cereal's reader throws on a
# damaged record; both must be caught, or bad input would abort on a blank canvas.
add_compile_options(-fexceptions)
# Clang 14 over emscripten's libc++: coroutines come as the TS (engine/compat/coroutine.h), EM_ASM
# names its arguments $0, $1; and clang alone warns on typeid of a call.
target_compile_options(soulgate_options INTERFACE -Wno-deprecated-experimental-coroutine
                       -Wno-dollar-in-identifier-extension -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)
