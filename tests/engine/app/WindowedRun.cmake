# A windowed run of the game, anti-aliased, drawn off screen (DRIVER offscreen) or on a virtual X
# display (DRIVER x11, through xvfb-run): it exits 0 (in the sanitizer build that includes no
# leak report: the driver's own leaks are suppressed, not the project's), and writes the
# screenshot and the display it ran on into the snapshot.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(DRIVER STREQUAL "x11")
  set(launch ${XVFB_RUN} -a ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11)
else()
  set(launch ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen)
endif()
execute_process(COMMAND ${launch} SDL_AUDIODRIVER=dummy
                        ${ZORVANE} --frames 30 --msaa=4 --data-dir ${DIR}/data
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
if(NOT samples EQUAL 4 OR NOT driver STREQUAL DRIVER)
  message(FATAL_ERROR "display: ${driver} with ${samples} samples, not ${DRIVER} with 4")
endif()
