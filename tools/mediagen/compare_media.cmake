# Runs the media generator into OUT_DIR and compares every file with MEDIA_DIR byte for byte.
# Fails listing each file that differs, is missing from MEDIA_DIR, or is in MEDIA_DIR without
# being made by the generator.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${GENERATOR} ${OUT_DIR} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "skimflare-mediagen failed (${status})")
endif()

file(GLOB generated RELATIVE ${OUT_DIR} ${OUT_DIR}/*)
file(GLOB committed RELATIVE ${MEDIA_DIR} ${MEDIA_DIR}/*)
set(problems "")
foreach(name ${generated})
  if(NOT EXISTS ${MEDIA_DIR}/${name})
    list(APPEND problems "missing from media/: ${name}")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name}
                            ${MEDIA_DIR}/${name} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND problems "differs from the generator's output: ${name}")
    endif()
  endif()
endforeach()
foreach(name ${committed})
  if(NOT name IN_LIST generated)
    list(APPEND problems "in media/ but not made by the generator: ${name}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "media/ does not match skimflare-mediagen:\n  ${text}\n"
                      "Regenerate with: skimflare-mediagen ${MEDIA_DIR}")
endif()
list(LENGTH generated count)
message(STATUS "media/ matches the generator (${count} files)")
