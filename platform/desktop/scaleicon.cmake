# Enlarging the surface for large screens (no toolkit needed, tested without a
# display), and the program's icon on the desktop windows.
add_library(zbsurfacescale surfacescale.cpp)
target_link_libraries(zbsurfacescale PUBLIC zbgraphics zbbase)
zanbel_add_tests(zbsurfacescale_tests SOURCES surfacescale_test.cpp LIBS zbsurfacescale)

if(TARGET zbdesktop)
  # The view remembers the factor in the settings file.
  target_link_libraries(zbdesktop PUBLIC zbsurfacescale zbshellcore)
  # The icon's drawing goes into the program as text.
  set(icon_svg ${CMAKE_SOURCE_DIR}/resources/desktop/zanbel.svg)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon_svg})
  file(READ ${icon_svg} ZANBEL_ICON_SVG)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/zanbel_icon_svg.h
      CONTENT "// Made from resources/desktop/zanbel.svg.\n#pragma once\ninline constexpr const char kZanbelIconSvg[] = R\"zbsvg(@ZANBEL_ICON_SVG@)zbsvg\";\n"
      @ONLY)
  add_library(zbwxicon wxicon.cpp)
  target_include_directories(zbwxicon PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
  target_link_libraries(zbwxicon PUBLIC zbdesktop)
endif()

if(TARGET zbwxicon)
  zanbel_add_tests(zbwxicon_tests LABEL desktop SOURCES wxtest_main.cpp wxicon_test.cpp LIBS zbwxicon)
endif()
