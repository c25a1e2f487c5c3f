# Copies the libraries the page loads from web/node_modules (npm ci
# --prefix web) into the page's folder: the board (its ES modules and
# assets) and chess.js. When they are missing the rest of the build goes
# on, saying so: the page then lacks them, and its tests say why they skip.
foreach(f cm-chessboard/package.json chess.js/dist/esm/chess.js)
  if(NOT EXISTS ${MODULES}/${f})
    message(WARNING "${MODULES}/${f} missing: the page is incomplete until "
      "\"npm ci --prefix web --no-audit --no-fund\" has installed it")
    return()
  endif()
endforeach()
file(COPY ${MODULES}/cm-chessboard/src ${MODULES}/cm-chessboard/assets ${MODULES}/cm-chessboard/LICENSE
  DESTINATION ${SORTIE}/lib/cm-chessboard)
file(COPY ${MODULES}/chess.js/dist/esm/chess.js ${MODULES}/chess.js/LICENSE
  DESTINATION ${SORTIE}/lib/chess.js)
