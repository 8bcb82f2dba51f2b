# What makes the many builds of one source fast (the game, the tests, the
# sanitizer, fuzzing and bench builds): the Qt headers precompiled once per
# target kind, the library compiled a few sources at a time, a fast linker for
# the ~50 programs, and ccache where installed.
# Each can be switched off for a build that needs to prove it does without.

include(CheckLinkerFlag)

# -DTRIGOZA_FAST_LINKER=OFF: the compiler's default linker (GNU ld).
option(TRIGOZA_FAST_LINKER "Link with mold, or lld, where the compiler can use it" ON)
if(TRIGOZA_FAST_LINKER AND NOT MSVC)
  foreach(linker mold lld)
    string(MAKE_C_IDENTIFIER "TRIGOZA_LINKS_WITH_${linker}" result)
    check_linker_flag(CXX "-fuse-ld=${linker}" ${result})
    if(${result})
      add_link_options(-fuse-ld=${linker})
      message(STATUS "Linking with ${linker}")
      break()
    endif()
  endforeach()
endif()

# -DTRIGOZA_CCACHE=OFF: every source compiled anew. ccache's result is keyed
# by the source and every file it includes (their content), the compiler and
# every flag, so a cached object is the object the compiler would make;
# warnings are replayed with it. Paths
# within the checkout count relative to the build folder (base_dir) and the
# folder itself not at all (hash_dir), so that clones in other folders share
# the cache; the precompiled headers' own objects are cached too. (A test
# program's objects stay the folder's own: Qt's QtTest definitions name it.)
option(TRIGOZA_CCACHE "Cache compiler results with ccache where installed" ON)
if(TRIGOZA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TRIGOZA_CCACHE_PROGRAM ccache)
  if(TRIGOZA_CCACHE_PROGRAM)
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${TRIGOZA_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    message(STATUS "Compiling through ccache")
  endif()
endif()

# -DTRIGOZA_PCH=OFF: no precompiled headers, so that a source that lacks an
# include of its own fails to build.
option(TRIGOZA_PCH "Precompile the Qt and standard headers" ON)

# The headers most sources include, precompiled for C++ only (the Wayland
# protocols' code is C). Qt's come before any X11 header, whose macros (None,
# Bool, Status) would otherwise clash with Qt's names.
set(TRIGOZA_PCH_HEADERS
  <algorithm> <array> <cmath> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QMap>
  <QObject> <QPointer> <QString> <QStringList> <QTextStream> <QTimer> <QUrl> <QVariant>
  <QGuiApplication> <QImage> <QPainter> <QPixmap> <QPoint> <QRect> <QScreen>
  <QApplication> <QDialog> <QLabel> <QPushButton> <QWidget>)

# -DTRIGOZA_UNITY=OFF: each source compiled alone, as an IDE does after a
# change; a source that relies on another's includes or names then shows.
option(TRIGOZA_UNITY "Compile the library's sources a few at a time" ON)

# Target $1's C++ sources compiled several to a file (CMake's unity build),
# but those whose path matches the regular expression $2, compiled alone.
function(trigoza_compile_together target alone)
  if(NOT TRIGOZA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "${alone}")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Precompiles TRIGOZA_PCH_HEADERS and those of "${ARGN}" for target $1.
function(trigoza_precompile_headers target)
  if(TRIGOZA_PCH)
    set(headers ${TRIGOZA_PCH_HEADERS} ${ARGN})
    # <name> as $<$<COMPILE_LANGUAGE:CXX>:<name$<ANGLE-R>>: a bare > would end the expression.
    list(TRANSFORM headers REPLACE "^<(.*)>$" "$<$<COMPILE_LANGUAGE:CXX>:<\\1$<ANGLE-R>>")
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

# Target $1 uses the precompiled headers of target $2, made with the same flags.
function(trigoza_reuse_precompiled_headers target from)
  if(TRIGOZA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
