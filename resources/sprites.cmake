# The battle sprites, map pictures and follow cam pictures, drawn by
# tools/make_sprites.py at build time and compiled in as Qt resources under
# ":/sprites/N.png" (N: the resource number). The arena backgrounds come from
# the same generator and go into the build's content folder, from which they
# reach the game folder.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(MANDIBAX_SPRITE_GENERATOR ${CMAKE_SOURCE_DIR}/tools/make_sprites.py)
set(MANDIBAX_SPRITE_DIR ${CMAKE_BINARY_DIR}/resources/sprites)
set(MANDIBAX_SPRITE_QRC ${MANDIBAX_SPRITE_DIR}/sprites.qrc)
set(MANDIBAX_SPRITE_SOURCE ${CMAKE_BINARY_DIR}/resources/sprites_rcc.cpp)

add_custom_command(OUTPUT ${MANDIBAX_SPRITE_QRC}
  COMMAND ${Python3_EXECUTABLE} ${MANDIBAX_SPRITE_GENERATOR} --sprites ${MANDIBAX_SPRITE_DIR}
  DEPENDS ${MANDIBAX_SPRITE_GENERATOR}
  COMMENT "Drawing the sprites" VERBATIM)
add_custom_command(OUTPUT ${MANDIBAX_SPRITE_SOURCE}
  COMMAND Qt6::rcc --name mandibax_sprites --output ${MANDIBAX_SPRITE_SOURCE} ${MANDIBAX_SPRITE_QRC}
  DEPENDS ${MANDIBAX_SPRITE_QRC}
  COMMENT "Compiling the sprites into resources" VERBATIM)

set(MANDIBAX_BACKGROUNDS)
foreach(prefix sml med lrg)
  foreach(n 1 2 3 4)
    list(APPEND MANDIBAX_BACKGROUNDS ${CMAKE_BINARY_DIR}/content/${prefix}_${n}.bmp)
  endforeach()
endforeach()
add_custom_command(OUTPUT ${MANDIBAX_BACKGROUNDS}
  COMMAND ${Python3_EXECUTABLE} ${MANDIBAX_SPRITE_GENERATOR} --backgrounds ${CMAKE_BINARY_DIR}/content
  DEPENDS ${MANDIBAX_SPRITE_GENERATOR}
  COMMENT "Painting the arena backgrounds" VERBATIM)
add_custom_target(backgrounds ALL DEPENDS ${MANDIBAX_BACKGROUNDS})
