# Precompiled headers: the Qt and standard headers nearly every unit includes,
# compiled once per build instead of once per unit.
#
# GCC takes a precompiled header only when the unit is compiled with the same
# flags and defines at least the macros the header was made with, so there
# are two of them: Qt Core alone (the engine and the string table) and Qt
# Widgets (every other library, the program, the benchmarks). Each is made in
# a small target of its own and reused by the others (REUSE_FROM); the tests
# have a third one in tests/CMakeLists.txt. BROLVEX_PCH=OFF compiles without.

option(BROLVEX_PCH "Use precompiled headers for the Qt and standard headers" ON)

set(BROLVEX_PCH_CORE_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <limits> <memory> <optional>
  <string> <utility> <vector>
  <QByteArray> <QDate> <QHash> <QList> <QLocale> <QString> <QStringList> <QtGlobal>)

set(BROLVEX_PCH_WIDGETS_HEADERS ${BROLVEX_PCH_CORE_HEADERS}
  <QAction> <QApplication> <QColor> <QComboBox> <QDateEdit> <QDialog> <QDir> <QFile>
  <QFileInfo> <QFont> <QGridLayout> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel>
  <QLineEdit> <QMenu> <QMenuBar> <QPointer> <QPushButton> <QRegularExpression>
  <QStatusBar> <QTabWidget> <QTableView> <QToolBar> <QVBoxLayout> <QWidget>)

# A target whose only job is to make one precompiled header for the others.
function(brolvex_pch_target name)
  cmake_parse_arguments(A "" "" "DEPS;HEADERS" ${ARGN})
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Holds the precompiled header of ${name}.\n")
  endif()
  add_library(${name} STATIC ${src})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
endfunction()

if(BROLVEX_PCH)
  brolvex_pch_target(brolvex_pch_core DEPS Qt6::Core HEADERS ${BROLVEX_PCH_CORE_HEADERS})
  brolvex_pch_target(brolvex_pch_widgets DEPS Qt6::Widgets HEADERS ${BROLVEX_PCH_WIDGETS_HEADERS})
endif()

# Gives target the precompiled header of its level: "core" or "widgets".
function(brolvex_use_pch target level)
  if(BROLVEX_PCH)
    target_precompile_headers(${target} REUSE_FROM brolvex_pch_${level})
  endif()
endfunction()

# AUTOMOC gives every target a mocs_compilation.cpp, an empty one when none
# of the target's sources declares a meta-object; over a precompiled header
# even the empty unit costs seconds (loading the header and writing out what
# it holds), so there it is compiled without. A meta-object added later
# still builds, only without the header until the next configure.
function(brolvex_moc_unit_pch target)
  foreach(src ${ARGN})
    file(STRINGS ${src} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
    if(found)
      return()
    endif()
  endforeach()
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
