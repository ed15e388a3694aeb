# The application's resources folder in the build tree, laid out as the installed
# share/bramblet: fonts/ (flat), assets/, sounds/ and PileLayouts.json. The run-time lookup
# (platform/core Resources) falls back to this folder when no installed one is found.
set(BRAMBLET_RESOURCES_DIR ${CMAKE_BINARY_DIR}/resources CACHE INTERNAL "")
set(BRAMBLET_INTER_DIR /usr/share/fonts/opentype/inter CACHE PATH "Inter's OTF files")
set(BRAMBLET_PLEX_MONO_DIR
  ${CMAKE_SOURCE_DIR}/build/deps/node_modules/@expo-google-fonts/ibm-plex-mono
  CACHE PATH "The @expo-google-fonts/ibm-plex-mono package (scripts/install-deps)")
set(bramblet_font_files
  ${BRAMBLET_INTER_DIR}/Inter-Regular.otf
  ${BRAMBLET_INTER_DIR}/Inter-Medium.otf
  ${BRAMBLET_INTER_DIR}/Inter-SemiBold.otf
  ${BRAMBLET_INTER_DIR}/Inter-Bold.otf
  ${BRAMBLET_PLEX_MONO_DIR}/400Regular/IBMPlexMono_400Regular.ttf
  ${BRAMBLET_PLEX_MONO_DIR}/500Medium/IBMPlexMono_500Medium.ttf
  ${BRAMBLET_PLEX_MONO_DIR}/600SemiBold/IBMPlexMono_600SemiBold.ttf)
foreach(font IN LISTS bramblet_font_files)
  if(NOT EXISTS ${font})
    message(WARNING "Font file ${font} is missing; run scripts/install-deps")
  endif()
endforeach()
# A script at build time, so that data files added to resources/ later are picked up
# without configuring again.
string(REPLACE ";" "|" bramblet_font_list "${bramblet_font_files}")
add_custom_target(bramblet_resources ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/resources
          -DDESTINATION=${BRAMBLET_RESOURCES_DIR} "-DFONTS=${bramblet_font_list}"
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyResources.cmake
  COMMENT "Copying fonts, assets, sounds and data files into ${BRAMBLET_RESOURCES_DIR}"
  VERBATIM)
install(DIRECTORY ${BRAMBLET_RESOURCES_DIR}/ DESTINATION share/bramblet)
