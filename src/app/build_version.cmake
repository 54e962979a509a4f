# Writes OUT, a source file that defines app::BuildVersion(), when its text changes. Run at every
# build, so the version follows the code without a new configure.
#
# The version is `git describe --always --tags`; a working tree with changes adds "-dirty" and the
# first 12 digits of the SHA-1 of `git diff HEAD` (two different uncommitted trees are two
# versions). Without git it is "src-" and a SHA-1 over the files of src/ and assets/.
execute_process(COMMAND git -C ${SOURCE_DIR} describe --always --tags
                OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
if(NOT failed)
  execute_process(COMMAND git -C ${SOURCE_DIR} diff HEAD --binary
                  OUTPUT_VARIABLE diff RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND NOT diff STREQUAL "")
    string(SHA1 hash "${diff}")
    string(SUBSTRING ${hash} 0 12 hash)
    set(version "${version}-dirty-${hash}")
  endif()
endif()
if(failed OR version STREQUAL "")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/* ${SOURCE_DIR}/assets/*)
  list(SORT files)
  set(all "")
  foreach(f ${files})
    file(SHA1 ${SOURCE_DIR}/${f} h)
    string(APPEND all "${f} ${h}\n")
  endforeach()
  string(SHA1 hash "${all}")
  string(SUBSTRING ${hash} 0 12 hash)
  set(version "src-${hash}")
endif()
set(text "// Written by src/app/build_version.cmake at build time.\n#include \"app/build_version.h\"\n\nnamespace app {\nconst char* BuildVersion() { return \"${version}\"; }\n}  // namespace app\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
