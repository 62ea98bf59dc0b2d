# A windowed run of the game with SAMPLES anti-aliasing samples (4 when not given), drawn off
# screen (DRIVER offscreen) or on a virtual X display (DRIVER x11, through xvfb-run): it exits 0
# (in the sanitizer build that includes no leak report: the driver's own leaks are suppressed,
# not the project's), and writes the screenshot and the display it ran on into the snapshot.
# Without anti-aliasing frames go straight to the window and the screenshot is drawn again.
if(NOT DEFINED SAMPLES)
  set(SAMPLES 4)
endif()
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(DRIVER STREQUAL "x11")
  set(launch ${XVFB_RUN} -a ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11)
else()
  set(launch ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen)
endif()
execute_process(COMMAND ${launch} SDL_AUDIODRIVER=dummy
                        ${ZORVANE} --frames 30 --msaa=${SAMPLES} --data-dir ${DIR}/data
                        --screenshot ${DIR}/shot.png --state-out ${DIR}/state.json
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zorvane exited with ${rc}")
endif()
if(NOT EXISTS ${DIR}/shot.png)
  message(FATAL_ERROR "no screenshot")
endif()
file(READ ${DIR}/state.json text)
string(JSON samples GET "${text}" display samples)
string(JSON driver GET "${text}" display driver)
string(JSON direct GET "${text}" display direct)
if(NOT samples EQUAL SAMPLES OR NOT driver STREQUAL DRIVER)
  message(FATAL_ERROR "display: ${driver} with ${samples} samples, not ${DRIVER} with ${SAMPLES}")
endif()
if(SAMPLES EQUAL 0 AND NOT direct)
  message(FATAL_ERROR "without anti-aliasing the frames are not drawn straight to the window")
endif()
file(SIZE ${DIR}/shot.png shotBytes)
if(shotBytes LESS 2000)
  message(FATAL_ERROR "the screenshot is ${shotBytes} bytes: an empty picture")
endif()
