# Writes the page from its template, with the languages that have a
# catalogue and the sizes of the files the first frame needs, for its
# loading bar. Run with -DTEMPLATE= -DOUTPUT= -DNUMBRIO_WEB_LANGUAGES="de es ...".
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(files numbrio.wasm numbrio.data numbrio.js page.js)
string(REPLACE " " ";" languages "${NUMBRIO_WEB_LANGUAGES}")
foreach(language ${languages})
  list(APPEND files locale/${language}.mo)
endforeach()
set(sizes "")
foreach(file ${files})
  file(SIZE ${folder}/${file} size)
  list(APPEND sizes "\"${file}\":${size}")
endforeach()
list(JOIN sizes "," sizes)
set(NUMBRIO_SIZES "{${sizes}}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
