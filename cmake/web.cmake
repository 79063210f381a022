# The page (scripts/web configures build/web-tree with em++): the simulation, the browser machine,
# the headless machine, the records and the page's main as WebAssembly, and the page's own files
# beside them in build/web. Included from CMakeLists.txt for an Emscripten build only.

# The libraries above the simulation, as the terminal's build has them, and the browser machine as
# a library of its own, like the terminal's.
trijet_sources(TRIJET_HEADLESS_SOURCES platform/headless)
# The page reads no script by name: a link's recording is inflated by the browser.
list(FILTER TRIJET_HEADLESS_SOURCES EXCLUDE REGEX "/platform/headless/script_(file|link)\\.cpp$")
add_library(trijet_headless STATIC ${TRIJET_HEADLESS_SOURCES})
target_link_libraries(trijet_headless PUBLIC trijet_sim)
trijet_sources(TRIJET_RECORDS_SOURCES records)
add_library(trijet_records STATIC ${TRIJET_RECORDS_SOURCES})
target_link_libraries(trijet_records PUBLIC trijet_sim)
trijet_sources(TRIJET_BROWSER_SOURCES platform/web)
add_library(trijet_browser STATIC ${TRIJET_BROWSER_SOURCES})
target_link_libraries(trijet_browser PUBLIC trijet_sim)

# Every object of the page is compiled for the link's optimiser (-flto): linked as one program it
# learns which calls cannot throw and drops their unwinding, the biggest part of its saving. The
# code of the frame stays compiled for speed; what runs once, at a prompt or after a landing (the
# menus, the tables, the script reader, the records, the page's own calls), for size: together
# about a tenth off trijet.wasm gzipped, and the hour of bench/web/figures as fast as before.
foreach(floor ${TRIJET_SIM_FLOORS} headless records browser)
  target_compile_options(trijet_${floor} PRIVATE -fexceptions -flto)
endforeach()
target_compile_options(trijet_records PRIVATE -Os)
target_compile_options(trijet_browser PRIVATE -Os)
set_source_files_properties(
  src/cycle/preparation.cpp src/cycle/runway_menu.cpp src/cycle/start_up.cpp src/cycle/title_logo.cpp
  src/cycle/endings.cpp src/controls/key_card.cpp src/controls/help_overlay.cpp src/controls/configuration.cpp
  src/core/script_format.cpp src/core/state_fields.cpp src/core/initialise.cpp src/core/station_records.cpp
  src/nav/database_csv.cpp src/nav/landing_figures.cpp src/nav/weather.cpp src/nav/approach.cpp
  src/console/screen_dump.cpp src/console/json_text.cpp src/console/text_limits.cpp src/console/output_file.cpp
  src/console/big_number.cpp src/console/pc_keys.cpp
  DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS -Os)

# The floor checks of the terminal's build, here under em++: each library's every object linked
# with the floors below it alone, so that a call up a floor fails to link.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/floor_check.cpp CONTENT "int main() { return 0; }\n")
foreach(floor ${TRIJET_SIM_FLOORS} headless records browser)
  add_executable(trijet_floor_check_${floor} ${CMAKE_CURRENT_BINARY_DIR}/floor_check.cpp)
  target_link_libraries(trijet_floor_check_${floor} PRIVATE -Wl,--whole-archive trijet_${floor}
                        -Wl,--no-whole-archive)
  # The browser machine's waits are Asyncify's, whose imports only a build with it provides. Every
  # function kept and exported, and the linker itself told to refuse what is undefined: otherwise
  # the link's optimiser drops the call up a floor along with the unused function that makes it.
  target_link_options(trijet_floor_check_${floor} PRIVATE -flto -sDISABLE_EXCEPTION_CATCHING=0 -sASYNCIFY -sFILESYSTEM=0
                      -Wl,--export-all -Wl,--no-gc-sections -sLLD_REPORT_UNDEFINED)
endforeach()

set(TRIJET_PAGE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is built")
add_library(trijet_page_main OBJECT src/app/program_run.cpp src/app/practice.cpp src/app/recording_run.cpp
                                   src/app/web_main.cpp)
target_link_libraries(trijet_page_main PUBLIC trijet_browser trijet_headless trijet_records)
target_compile_options(trijet_page_main PRIVATE -fexceptions -flto -Os)
# What the page calls: the exports of the page's contract (src/platform/web/page_contract.h, its
# lines that declare a trijet_ function), with the heap's malloc and free.
set(TRIJET_PAGE_CONTRACT ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page_contract.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRIJET_PAGE_CONTRACT})
file(STRINGS ${TRIJET_PAGE_CONTRACT} TRIJET_PAGE_EXPORT_LINES REGEX "^[a-z].*[ *]trijet_[a-z0-9_]+\\(")
set(TRIJET_PAGE_EXPORTS '_main' '_free' '_malloc')
foreach(line ${TRIJET_PAGE_EXPORT_LINES})
  string(REGEX REPLACE "^.*[ *](trijet_[a-z0-9_]+)\\(.*$" "'_\\1'" export "${line}")
  list(APPEND TRIJET_PAGE_EXPORTS ${export})
endforeach()
list(JOIN TRIJET_PAGE_EXPORTS "," TRIJET_PAGE_EXPORTS)
# The page's own script sets Module up before trijet.js loads. The stack is the 5 MiB the page has
# always had, named so that a newer Emscripten (whose default is 64 KiB) does not shrink it;
# TOTAL_STACK is the name every version knows.
set(TRIJET_PAGE_LINK_OPTIONS
    -flto -sTOTAL_STACK=5242880 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH -sDISABLE_EXCEPTION_CATCHING=0
    -sINVOKE_RUN=1 -sEXIT_RUNTIME=0
    "-sEXPORTED_FUNCTIONS=[${TRIJET_PAGE_EXPORTS}]"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
    # No file system: the recording and the flight log are kept in memory and read from the heap.
    -sFILESYSTEM=0
    # The names Asyncify's list gives are the linker's own (mangled: no spaces or commas).
    -Wl,--no-demangle)

# The machine's waits return to the browser through Asyncify, which instruments only the functions
# that can be on the stack at one of them (the only-list). The list is worked out at every link
# from the same page linked without Asyncify (cmake/asyncify_only.py): by default every function
# that calls through a pointer would be instrumented, as it might reach a wait.
find_program(TRIJET_WASM_DIS wasm-dis REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(trijet_page_plain EXCLUDE_FROM_ALL)
target_link_libraries(trijet_page_plain PRIVATE trijet_page_main)
target_link_options(trijet_page_plain PRIVATE ${TRIJET_PAGE_LINK_OPTIONS} --profiling-funcs)
set_target_properties(trijet_page_plain PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/asyncify)
set(TRIJET_ASYNCIFY_ONLY ${CMAKE_BINARY_DIR}/asyncify/only.txt)
add_custom_command(OUTPUT ${TRIJET_ASYNCIFY_ONLY}
                   COMMAND ${TRIJET_WASM_DIS} $<TARGET_FILE_DIR:trijet_page_plain>/trijet_page_plain.wasm
                           -o ${CMAKE_BINARY_DIR}/asyncify/plain.wat
                   COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/asyncify_only.py
                           ${CMAKE_BINARY_DIR}/asyncify/plain.wat pageSleep > ${TRIJET_ASYNCIFY_ONLY}
                   DEPENDS trijet_page_plain ${CMAKE_CURRENT_SOURCE_DIR}/cmake/asyncify_only.py
                   COMMENT "Listing the functions that can be on the stack at a wait")
add_custom_target(trijet_asyncify_only DEPENDS ${TRIJET_ASYNCIFY_ONLY})

add_executable(trijet_page)
target_link_libraries(trijet_page PRIVATE trijet_page_main)
target_link_options(trijet_page PRIVATE ${TRIJET_PAGE_LINK_OPTIONS} -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
                    -sASYNCIFY_ONLY=@${TRIJET_ASYNCIFY_ONLY})
add_dependencies(trijet_page trijet_asyncify_only)
set_target_properties(trijet_page PROPERTIES OUTPUT_NAME trijet SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TRIJET_PAGE_DIR}
                      LINK_DEPENDS ${TRIJET_ASYNCIFY_ONLY})

# Node.js is there: Emscripten runs on it.
find_program(TRIJET_NODE NAMES node nodejs REQUIRED)

# The page's own files, every one of its folder (sw.js keeps them for offline: tests/web/unit), as
# the page serves them: its modules bundled from page.js into one page.js, minified (fewer, smaller
# files to fetch and gzip, names shortened across the modules); the service worker and the style
# minified; index.html without its comments and indentation; the rest as they are.
find_program(TRIJET_ESBUILD esbuild REQUIRED)
set(page_source ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page)
file(GLOB TRIJET_PAGE_FILES CONFIGURE_DEPENDS RELATIVE ${page_source} ${page_source}/*)
file(GLOB TRIJET_PAGE_MODULES CONFIGURE_DEPENDS ${page_source}/*.js)
list(REMOVE_ITEM TRIJET_PAGE_MODULES ${page_source}/sw.js)
# A page built before its modules were bundled has them beside the bundle: they go.
set(unbundled)
foreach(module ${TRIJET_PAGE_MODULES})
  get_filename_component(name ${module} NAME)
  if(NOT name STREQUAL page.js)
    list(APPEND unbundled ${TRIJET_PAGE_DIR}/${name})
  endif()
endforeach()
set(copied)
foreach(file ${TRIJET_PAGE_FILES})
  set(from ${page_source}/${file})
  set(to ${TRIJET_PAGE_DIR}/${file})
  if(file STREQUAL page.js)
    add_custom_command(OUTPUT ${to}
                       COMMAND ${TRIJET_ESBUILD} ${from} --bundle --format=esm --minify --log-level=warning --outfile=${to}
                       COMMAND ${CMAKE_COMMAND} -E rm -f ${unbundled}
                       DEPENDS ${TRIJET_PAGE_MODULES})
  elseif(from IN_LIST TRIJET_PAGE_MODULES)
    continue()
  elseif(file MATCHES "\\.(js|css)$")
    add_custom_command(OUTPUT ${to}
                       COMMAND ${TRIJET_ESBUILD} ${from} --minify --log-level=warning --outfile=${to}
                       DEPENDS ${from})
  elseif(file STREQUAL index.html)
    add_custom_command(OUTPUT ${to}
                       COMMAND ${TRIJET_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/page_html.js ${from} ${to}
                       DEPENDS ${from} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/page_html.js)
  else()
    add_custom_command(OUTPUT ${to} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to} DEPENDS ${from})
  endif()
  list(APPEND copied ${to})
endforeach()
# The ready approaches too, as recordings the page can be given.
trijet_copy_practice(${TRIJET_PAGE_DIR} practice_copies)
list(APPEND copied ${practice_copies})
# The handbook is the README's, made into a page of the site.
add_custom_command(OUTPUT ${TRIJET_PAGE_DIR}/handbook.html
                   COMMAND ${TRIJET_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/handbook-page
                           ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${TRIJET_PAGE_DIR}/handbook.html
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/handbook-page ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
list(APPEND copied ${TRIJET_PAGE_DIR}/handbook.html)
add_custom_target(trijet_page_files ALL DEPENDS ${copied})

# bench/web: the benchmarks' hour of flight, headless, as WebAssembly for the browser (not built
# by default: bench/web/figures builds it).
add_executable(trijet_hour_flight EXCLUDE_FROM_ALL bench/web/hour_flight.cpp)
target_link_libraries(trijet_hour_flight PRIVATE trijet_headless)
target_include_directories(trijet_hour_flight PRIVATE bench)
target_compile_options(trijet_hour_flight PRIVATE -fexceptions -flto)
target_link_options(trijet_hour_flight PRIVATE -flto -sENVIRONMENT=web -sDISABLE_EXCEPTION_CATCHING=0 -sALLOW_MEMORY_GROWTH)
set_target_properties(trijet_hour_flight PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
