# Renders two fixtures into PNG files in OUTDIR: the plate, seen from outside, and the dome,
# which the tool must see from inside on its own. Checks the fields the tool prints and, where
# ImageMagick is at hand, that a PNG reader accepts each file (checksums included) and finds
# more than one colour in it.
if("$ENV{DISPLAY}" STREQUAL "")
  message(STATUS "no display: skipped")
  return()
endif()
find_program(MAGICK_CONVERT convert)

function(check_render model camera min_covered)
  get_filename_component(stem ${model} NAME_WE)
  set(png ${OUTDIR}/${stem}.png)
  file(REMOVE ${png})
  execute_process(
    COMMAND ${TOOL} --render ${png} ${model}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${model}: exit code ${code}\n${output}${errors}")
  endif()
  foreach(line "render: ${png}\n" "camera: ${camera}\n" "renderScale: 1\n"
               "renderTextured: yes\n")
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${model}: missing line '${line}' in\n${output}")
    endif()
  endforeach()
  if(NOT output MATCHES "coveredPixels: ([0-9]+)\n" OR CMAKE_MATCH_1 LESS ${min_covered})
    message(FATAL_ERROR "${model} covers too little of the picture:\n${output}")
  endif()
  if(MAGICK_CONVERT)
    # A picture of one flat colour would mean the drawing never reached the file.
    execute_process(
      COMMAND ${MAGICK_CONVERT} -regard-warnings ${png}
              -format "%w %h %[fx:standard_deviation]" info:
      OUTPUT_VARIABLE info
      ERROR_VARIABLE problems
      RESULT_VARIABLE readCode)
    if(NOT readCode EQUAL 0)
      message(FATAL_ERROR "${png} does not read back: ${problems}")
    endif()
    if(NOT info MATCHES "^640 480 " OR info MATCHES "^640 480 0$")
      message(FATAL_ERROR "${png}: unexpected size or one flat colour: ${info}")
    endif()
    message(STATUS "${png} reads back: ${info}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUTDIR})
check_render(plate.a3f "outside, lit" 10000)
# Inside the dome every pixel shows its inner surface.
check_render(dome.a3f "inside, unlit" 307200)
