# Supplied content made by the build into ${CMAKE_BINARY_DIR}/content: the
# sample programs enciphered, the arenas with their checksums, the
# scenarios written by the game's own scenario writer, the sound cues and
# music synthesised from the scores in tools/, and the documentation.
# mandibax-cli copies these into the game folder beside the files of content/.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(MANDIBAX_GENERATED ${CMAKE_BINARY_DIR}/content)
set(MANDIBAX_CONTENT_OUTPUTS)

file(GLOB MANDIBAX_PROGRAM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sources/*.zai)
foreach(source ${MANDIBAX_PROGRAM_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(out ${MANDIBAX_GENERATED}/${name}.ai)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MANDIBAX_GENERATED}
    COMMAND mandibax-cli encipher ${source} ${out}
    DEPENDS mandibax-cli ${source}
    COMMENT "Enciphering ${name}.ai" VERBATIM)
  list(APPEND MANDIBAX_CONTENT_OUTPUTS ${out})
endforeach()

set(MANDIBAX_MAPS default.dat open.map maze.map fortress.map minefield.map flags.map teams.map crossroads.map)
set(map_outputs)
set(checksum_commands)
foreach(map ${MANDIBAX_MAPS})
  list(APPEND map_outputs ${MANDIBAX_GENERATED}/${map})
  list(APPEND checksum_commands COMMAND mandibax-cli map-checksum --write ${MANDIBAX_GENERATED}/${map})
endforeach()
add_custom_command(OUTPUT ${map_outputs}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_maps.py ${MANDIBAX_GENERATED}
  ${checksum_commands}
  DEPENDS mandibax-cli ${CMAKE_SOURCE_DIR}/tools/make_maps.py
  COMMENT "Making the supplied arenas" VERBATIM)
list(APPEND MANDIBAX_CONTENT_OUTPUTS ${map_outputs})

add_executable(make_scenarios ${CMAKE_SOURCE_DIR}/tools/make_scenarios.cpp)
target_link_libraries(make_scenarios PRIVATE mandibax-core)
set(MANDIBAX_SCENARIOS duel.scn freeforall.scn teambattle.scn nodebattle.scn minefield.scn)
set(scenario_outputs)
foreach(scn ${MANDIBAX_SCENARIOS})
  list(APPEND scenario_outputs ${MANDIBAX_GENERATED}/${scn})
endforeach()
add_custom_command(OUTPUT ${scenario_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MANDIBAX_GENERATED}
  COMMAND make_scenarios ${MANDIBAX_GENERATED}
  DEPENDS make_scenarios
  COMMENT "Writing the supplied scenarios" VERBATIM)
list(APPEND MANDIBAX_CONTENT_OUTPUTS ${scenario_outputs})

set(MANDIBAX_SOUNDS boom.wav flag.wav shoot.wav onebug.wav somebugs.wav manybugs.wav death.wav)
list(TRANSFORM MANDIBAX_SOUNDS PREPEND ${MANDIBAX_GENERATED}/ OUTPUT_VARIABLE sound_outputs)
add_custom_command(OUTPUT ${sound_outputs}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_sounds.py ${MANDIBAX_GENERATED}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_sounds.py
  COMMENT "Synthesising the sound cues" VERBATIM)
list(APPEND MANDIBAX_CONTENT_OUTPUTS ${sound_outputs})

set(MANDIBAX_MUSIC bugtitle.mid bugdream.mid carapace.mid hivemind.mid rush.mid)
list(TRANSFORM MANDIBAX_MUSIC PREPEND ${MANDIBAX_GENERATED}/ OUTPUT_VARIABLE music_outputs)
add_custom_command(OUTPUT ${music_outputs}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_music.py ${MANDIBAX_GENERATED}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_music.py
  COMMENT "Writing the music" VERBATIM)
list(APPEND MANDIBAX_CONTENT_OUTPUTS ${music_outputs})

# The documentation: help.rtf (the language reference) and help2.rtf (how to
# play), generated from their reviewable sources.
file(GLOB MANDIBAX_DOCUMENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/documents/*.md)
set(document_outputs)
foreach(source ${MANDIBAX_DOCUMENT_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  list(APPEND document_outputs ${MANDIBAX_GENERATED}/${name}.rtf)
endforeach()
add_custom_command(OUTPUT ${document_outputs}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_documents.py ${MANDIBAX_GENERATED}
          ${MANDIBAX_DOCUMENT_SOURCES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_documents.py ${MANDIBAX_DOCUMENT_SOURCES}
  COMMENT "Writing the documentation" VERBATIM)
list(APPEND MANDIBAX_CONTENT_OUTPUTS ${document_outputs})

add_custom_target(content ALL DEPENDS ${MANDIBAX_CONTENT_OUTPUTS})
