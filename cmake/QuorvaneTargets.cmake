# Precompiled Qt headers. Three small targets each compile one header set once, and every
# other target reuses the one that matches its kind: logic libraries (Qt Core), window
# libraries and the executable (plus Qt Widgets), tests (the same with less debug
# information). Without them every translation unit parses the same Qt headers again.
set(QV_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

function(qv_pch_donor NAME HEADER)
  add_library(${NAME} STATIC ${QV_PCH_DIR}/qv_pch.cpp)
  target_link_libraries(${NAME} PUBLIC ${ARGN})
  target_precompile_headers(${NAME} PRIVATE ${QV_PCH_DIR}/${HEADER})
  set_target_properties(${NAME} PROPERTIES AUTOMOC OFF)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # ccache reuses the objects of a header set's users only when the set has no time stamp.
    target_compile_options(${NAME} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# The tests' Qt Test: its library and headers, without the two macros by which Qt's own
# target names each test's source and build folders. Those differ from folder to folder, and
# a precompiled header serves only code compiled with the same macros, so with them QTest
# stayed out of the tests' header set and every test parsed its headers again (most of a
# small test's compile time). The tests find their data through TEST_DATA_DIR, not
# QFINDTESTDATA, which is what the macros are for.
add_library(qv_qttest INTERFACE)
target_include_directories(qv_qttest SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(qv_qttest INTERFACE $<TARGET_LINKER_FILE:Qt6::Test> Qt6::Core)
target_compile_definitions(qv_qttest INTERFACE QT_TESTLIB_LIB)

qv_pch_donor(qv_pch_core qv_pch_core.h Qt6::Core)
qv_pch_donor(qv_pch_gui qv_pch_gui.h Qt6::Widgets Qt6::PrintSupport)
qv_pch_donor(qv_pch_test qv_pch_test.h Qt6::Widgets Qt6::PrintSupport qv_qttest)

# Test code needs line tables for backtraces, not full debug information, and no
# optimisation: the code under test is the libraries', built as the program is.
set(QV_TEST_DEBUG_OPTIONS -O0 -g1)
target_compile_options(qv_pch_test PRIVATE ${QV_TEST_DEBUG_OPTIONS})

# A test file holds its own test class and includes "<name>.moc" at its end. Its moc step is
# one plain build rule instead of AUTOMOC, which scans every target's sources on each build
# and compiles an extra, empty, translation unit per test.
function(qv_test_moc TARGET SOURCE NAME)
  set_target_properties(${TARGET} PROPERTIES AUTOMOC OFF)
  set(moc ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_moc/${NAME}.moc)
  qt6_generate_moc(${SOURCE} ${moc} TARGET ${TARGET})
  target_sources(${TARGET} PRIVATE ${moc})
  set_source_files_properties(${moc} PROPERTIES HEADER_FILE_ONLY ON)
  target_include_directories(${TARGET} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_moc)
endfunction()

function(qv_test_target TARGET)
  target_compile_options(${TARGET} PRIVATE ${QV_TEST_DEBUG_OPTIONS})
  target_precompile_headers(${TARGET} REUSE_FROM qv_pch_test)
endfunction()

# A library's sources compile in batches, one translation unit per batch, so the Qt header
# set is loaded and Qt's inline code generated once per batch instead of once per file.
function(qv_unity TARGET)
  set_target_properties(${TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# The program's code is a set of static libraries, from which the executable takes what it
# calls. The tests and benchmarks link it instead as one shared library, qv_program, made of
# all of them: each of their hundreds of executables then links in a moment, where linking
# the static libraries into each cost a quarter of a cold build. A library that belongs to
# the program says so here; qv_program_library() makes the shared library once all are known.
function(qv_program_part LIBRARY)
  set_property(GLOBAL APPEND PROPERTY QV_PROGRAM_PARTS ${LIBRARY})
endfunction()

function(qv_program_library)
  get_property(parts GLOBAL PROPERTY QV_PROGRAM_PARTS)
  add_library(qv_program SHARED ${QV_PCH_DIR}/qv_pch.cpp)
  set_target_properties(qv_program PROPERTIES AUTOMOC OFF)
  add_dependencies(qv_program ${parts})
  # Every object of every part goes in once, whether or not another part calls it: the tests
  # call them all. The parts are named to the linker directly: linked as targets, CMake
  # repeats a static library that others depend on, and a whole archive given twice defines
  # everything twice.
  set(archives "")
  foreach(part IN LISTS parts)
    list(APPEND archives $<TARGET_FILE:${part}>)
    target_include_directories(qv_program PUBLIC $<TARGET_PROPERTY:${part},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(qv_program PUBLIC $<TARGET_PROPERTY:${part},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  target_link_options(qv_program PRIVATE LINKER:--whole-archive ${archives} LINKER:--no-whole-archive)
  set_property(TARGET qv_program APPEND PROPERTY LINK_DEPENDS ${archives})
  # What the parts themselves link with.
  target_link_libraries(qv_program PUBLIC ${ARGN})
endfunction()

# Each area of src/ is two libraries: its logic (qv_<area>, never a widget header) and,
# when it has a ui/ folder, its windows (qv_<area>_ui). Sources are picked up by folder,
# so adding a file never means editing a list.

function(qv_area AREA)
  cmake_parse_arguments(ARG "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(logic "")
  set(ui "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel ${dir} ${f})
    if(rel MATCHES "^ui/")
      list(APPEND ui ${f})
    else()
      list(APPEND logic ${f})
    endif()
  endforeach()

  add_library(qv_${AREA} STATIC ${logic})
  qv_program_part(qv_${AREA})
  qv_unity(qv_${AREA})
  target_include_directories(qv_${AREA} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(qv_${AREA} PUBLIC Qt6::Core ${ARG_DEPENDS})
  target_precompile_headers(qv_${AREA} REUSE_FROM qv_pch_core)

  if(ui)
    add_library(qv_${AREA}_ui STATIC ${ui})
    qv_program_part(qv_${AREA}_ui)
    qv_unity(qv_${AREA}_ui)
    target_link_libraries(qv_${AREA}_ui PUBLIC qv_${AREA} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_DEPENDS})
    target_precompile_headers(qv_${AREA}_ui REUSE_FROM qv_pch_gui)
  endif()
endfunction()

# Every tests/<area>/tst_*.cpp is one QtTest executable, linked with the program's code
# (qv_program) and the test support library. It runs offscreen under CTest and started by hand alike, and
# needs nothing from CTest's environment.
function(qv_area_tests AREA)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    set(target ${AREA}_${name})
    add_executable(${target} ${src})
    qv_test_moc(${target} ${src} ${name})
    target_link_libraries(${target} PRIVATE qv_program qv_testsupport qv_test_offscreen qv_qttest)
    target_compile_definitions(${target} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    qv_test_target(${target})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 300)
  endforeach()
endfunction()
