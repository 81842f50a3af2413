# The download: DabnHue-<version>-win32.zip holding one ready-to-run folder.
set(DABNHUE_PACKAGE_NAME DabnHue-${PROJECT_VERSION}-win32)
set(DABNHUE_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package/${DABNHUE_PACKAGE_NAME})
set(DABNHUE_PACKAGE_ZIP ${DABNHUE_DIST}/${DABNHUE_PACKAGE_NAME}.zip)
# README.txt is the user part of README.md as plain text, so the two cannot drift.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DABNHUE_README_TXT ${CMAKE_BINARY_DIR}/README.txt)
add_custom_command(
  OUTPUT ${DABNHUE_README_TXT}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/readme_txt.py ${CMAKE_SOURCE_DIR}/README.md
          ${DABNHUE_README_TXT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/readme_txt.py ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Writing README.txt from README.md"
  VERBATIM)
add_custom_command(
  OUTPUT ${DABNHUE_PACKAGE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DABNHUE_PACKAGE_DIR}
  COMMAND ${CMAKE_STRIP} $<TARGET_FILE:DabnHue> -o ${DABNHUE_PACKAGE_DIR}/DabnHue.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/HTMLcolors.txt
          ${DABNHUE_README_TXT} ${DABNHUE_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DABNHUE_PACKAGE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
          ${CMAKE_COMMAND} -E tar cf ${DABNHUE_PACKAGE_ZIP} --format=zip ${DABNHUE_PACKAGE_NAME}
  DEPENDS DabnHue ${CMAKE_SOURCE_DIR}/resources/HTMLcolors.txt ${DABNHUE_README_TXT}
  COMMENT "Packing ${DABNHUE_PACKAGE_NAME}.zip"
  VERBATIM)
add_custom_target(package_zip ALL DEPENDS ${DABNHUE_PACKAGE_ZIP})
