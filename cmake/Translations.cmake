# The window's languages. translations/verdanis_LANG.ts are the translators' files; lrelease turns them
# into .qm files that are embedded in the window's library under :/i18n, so the program needs nothing
# beside it. `cmake --build BUILD --target update_translations` brings the .ts files up to date with
# the sources; scripts/carry-translations.py then carries translations whose code moved, and
# scripts/check-translations.sh fails while any text is untranslated.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# lupdate's options, shared with scripts/check-translations.sh. Without source locations a .ts file
# changes only when a text does, not when code around it moves.
set(VERDANIS_LUPDATE_OPTIONS -source-language en -locations none)

function(verdanis_add_translations target)
  set(ts_files)
  foreach(language zh_CN ru pt_BR de)
    list(APPEND ts_files ${PROJECT_SOURCE_DIR}/translations/verdanis_${language}.ts)
  endforeach()
  # Every source of src/ui, the program's entry point included: the same set the check script reads.
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/*.cpp ${PROJECT_SOURCE_DIR}/src/ui/*.h)
  qt_add_translations(${target} TS_FILES ${ts_files} SOURCES ${sources} QM_FILES_OUTPUT_VARIABLE qm_files
                      LUPDATE_OPTIONS ${VERDANIS_LUPDATE_OPTIONS} LRELEASE_OPTIONS -silent)
  # A resource file of the library's own, compiled like its icons (Q_INIT_RESOURCE(translations)):
  # Qt's resource targets for a static library would need Qt found in every folder that links it.
  set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/i18n\">\n")
  foreach(qm IN LISTS qm_files)
    get_filename_component(name ${qm} NAME)
    string(APPEND qrc "    <file alias=\"${name}\">${qm}</file>\n")
  endforeach()
  string(APPEND qrc "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/translations.qrc CONTENT "${qrc}")
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/translations.qrc)
endfunction()
