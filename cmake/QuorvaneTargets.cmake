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
  target_include_directories(qv_${AREA} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(qv_${AREA} PUBLIC Qt6::Core ${ARG_DEPENDS})

  if(ui)
    add_library(qv_${AREA}_ui STATIC ${ui})
    target_link_libraries(qv_${AREA}_ui PUBLIC qv_${AREA} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_DEPENDS})
  endif()
endfunction()

# Every tests/<area>/tst_*.cpp is one QtTest executable, linked with the area's libraries
# and the test support library, and run offscreen by CTest.
function(qv_area_tests AREA)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    set(target ${AREA}_${name})
    add_executable(${target} ${src})
    set(libs qv_${AREA})
    if(TARGET qv_${AREA}_ui)
      list(APPEND libs qv_${AREA}_ui)
    endif()
    target_link_libraries(${target} PRIVATE ${libs} ${ARG_LIBS} qv_testsupport Qt6::Test)
    target_compile_definitions(${target} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_RESOURCES_DIR=${PROJECT_SOURCE_DIR}/resources"
      TIMEOUT 300)
  endforeach()
endfunction()
