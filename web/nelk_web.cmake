# The web page: the engine compiled to WebAssembly with emcc (Debian's
# emscripten), the page's files, the book, and the board and rules
# libraries installed by "npm ci --prefix web", all in build/web with
# index.html at its top. Part of the default build when emcc is found and
# the tests are built (the browser tests need it); else the "web" target
# says what is missing.
find_program(NELK_EMCC emcc)
set(NELK_WEB_SORTIE ${CMAKE_BINARY_DIR}/web)
set(NELK_WEB_MODULES ${CMAKE_SOURCE_DIR}/web/node_modules)

if(NELK_EMCC AND NOT NELK_SANITIZE AND NOT NELK_FUZZ AND NOT NELK_TSAN)
  file(GLOB NELK_WEB_ENTETES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h)
  # Debian's emcc runs its JavaScript tools with the system's node, which
  # finds their modules under /usr/share/nodejs only when told.
  set(NELK_EMCC_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  # -msimd128: the network's arithmetic in WebAssembly's vector instructions.
  set(NELK_EMCC_OPTIONS -O3 -std=c++17 -msimd128 -Wall -Wextra -I${CMAKE_SOURCE_DIR}/src
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sMODULARIZE=1 -sEXPORT_NAME=NelkModule
    -sEXPORTED_FUNCTIONS=_nelk_web_demarre,_nelk_web_commande,_nelk_banc -sEXPORTED_RUNTIME_METHODS=FS,ccall)
  # The page's engine and the benchmark page's search set (web/banc_web.cpp,
  # bench/positions.h) in one module, so that the page's folder holds the
  # engine's code, its network included, once per build and not twice.
  set(NELK_WEB_CODE ${NELK_SOURCES} ${CMAKE_SOURCE_DIR}/src/nelk_web.cpp ${CMAKE_SOURCE_DIR}/web/banc_web.cpp)
  function(nelk_wasm nom commentaire)
    set(sorties ${NELK_WEB_SORTIE}/${nom}.js ${NELK_WEB_SORTIE}/${nom}.wasm)
    # With threads emcc writes their Web Worker's script too.
    if("-pthread" IN_LIST ARGN)
      list(APPEND sorties ${NELK_WEB_SORTIE}/${nom}.worker.js)
    endif()
    add_custom_command(OUTPUT ${sorties}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${NELK_WEB_SORTIE}
      COMMAND ${NELK_EMCC_ENV} ${NELK_EMCC} ${NELK_EMCC_OPTIONS} ${ARGN} ${NELK_WEB_CODE}
        -o ${NELK_WEB_SORTIE}/${nom}.js
      DEPENDS ${NELK_WEB_CODE} ${NELK_WEB_ENTETES} ${CMAKE_SOURCE_DIR}/bench/positions.h
      COMMENT "${commentaire}"
      VERBATIM)
  endfunction()
  nelk_wasm(nelk "Compiling the engine to WebAssembly (build/web/nelk.wasm)" -sENVIRONMENT=worker,node)
  # The same engine on several threads, for a page that is cross-origin
  # isolated (web/liaison.js chooses): emscripten's pthreads over shared
  # memory. The worker that loads it sets Module.nelkAides, the helper
  # threads it will ask for; their Web Workers are started and loaded
  # before the engine runs, since a thread started later would wait for
  # the worker's event loop, which a search never returns to. Past the
  # pool a thread is refused (EAGAIN), never waited for. Each thread gets
  # the main thread's stack size; the memory starts large enough for the
  # table and eight threads (77 MB once they run), so that it does not
  # grow: a growth makes the JavaScript side's reads of shared memory
  # slower.
  nelk_wasm(nelk_fils "Compiling the engine to WebAssembly with threads (build/web/nelk_fils.wasm)"
    -pthread -sENVIRONMENT=worker -sINITIAL_MEMORY=96MB -sMAXIMUM_MEMORY=512MB
    -sDEFAULT_PTHREAD_STACK_SIZE=5MB -sPTHREAD_POOL_SIZE=Module.nelkAides -sPTHREAD_POOL_SIZE_STRICT=2
    -Wno-pthreads-mem-growth)

  file(GLOB NELK_WEB_FICHIERS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.css
    ${CMAKE_SOURCE_DIR}/web/*.svg)
  # The benchmark page's engine of earlier builds, now in the page's own:
  # left in the folder, the service worker would still list and keep it.
  add_custom_target(web_page
    COMMAND ${CMAKE_COMMAND} -E remove -f ${NELK_WEB_SORTIE}/nelk_banc.js ${NELK_WEB_SORTIE}/nelk_banc.wasm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NELK_WEB_SORTIE}/lib/cm-chessboard ${NELK_WEB_SORTIE}/lib/chess.js
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NELK_WEB_FICHIERS} ${NELK_WEB_SORTIE}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/book/nelkbiblio.txt ${NELK_WEB_SORTIE}
    COMMAND ${CMAKE_COMMAND} -DMODULES=${NELK_WEB_MODULES} -DSORTIE=${NELK_WEB_SORTIE}
      -P ${CMAKE_SOURCE_DIR}/web/copie_modules.cmake
    COMMENT "Copying the page, the book and the npm libraries into build/web"
    VERBATIM)
  # Last, once every file is in place: the service worker that keeps them
  # for offline use, with their list and a version made from them.
  if(NELK_TESTS)
    set(NELK_WEB_TOUS ALL)
  endif()
  add_custom_target(web ${NELK_WEB_TOUS}
    COMMAND ${CMAKE_COMMAND} -DSORTIE=${NELK_WEB_SORTIE} -DMODELE=${CMAKE_SOURCE_DIR}/web/hors_ligne.js.in
      -P ${CMAKE_SOURCE_DIR}/web/liste_hors_ligne.cmake
    DEPENDS ${NELK_WEB_SORTIE}/nelk.js ${NELK_WEB_SORTIE}/nelk_fils.js
    COMMENT "Writing the service worker with the list of the page's files (build/web/hors_ligne.js)"
    VERBATIM)
  add_dependencies(web web_page)
elseif(NOT NELK_EMCC)
  add_custom_target(web
    COMMAND ${CMAKE_COMMAND} -E echo "The web page needs emcc (Debian package emscripten), not found when configuring; install it and configure again."
    COMMAND ${CMAKE_COMMAND} -E false)
else()
  add_custom_target(web
    COMMAND ${CMAKE_COMMAND} -E echo "The web page is built in a build folder without the sanitizers and fuzzing (the test command's build)."
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
