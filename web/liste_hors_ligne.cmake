# Writes the page's service worker (SORTIE/hors_ligne.js) from its template
# (MODELE): every file of the page's folder, the folder itself ("./", the
# address the page is loaded at) and a version made from their contents.
file(GLOB_RECURSE fichiers RELATIVE ${SORTIE} ${SORTIE}/*)
list(REMOVE_ITEM fichiers hors_ligne.js)
list(SORT fichiers)
set(liste "\"./\"")
set(empreintes "")
foreach(f ${fichiers})
  file(SHA256 ${SORTIE}/${f} h)
  string(APPEND empreintes "${f} ${h}\n")
  string(APPEND liste ",\n  \"${f}\"")
endforeach()
string(SHA256 version "${empreintes}")
string(SUBSTRING ${version} 0 16 NELK_VERSION)
set(NELK_FICHIERS "\n  ${liste}\n")
configure_file(${MODELE} ${SORTIE}/hors_ligne.js @ONLY)
