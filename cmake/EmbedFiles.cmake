# Writes a C++ source that holds files as byte arrays, so the program carries its data with it.
# cmake -DOUTPUT=out.cpp -DHEADER=dir/EmbeddedFiles.h -DFUNCTION=Name -DFILES="a|b|c" -P EmbedFiles.cmake
# The source defines std::span<const EmbeddedFile> FUNCTION(), one entry per file in the given
# order, named by the file's name without its folder.
string(REPLACE "|" ";" files "${FILES}")
set(arrays "")
set(table "")
set(i 0)
foreach(file ${files})
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  get_filename_component(name "${file}" NAME)
  string(APPEND arrays "const unsigned char file${i}[] = {${hex}0};\n")
  string(APPEND table "    {\"${name}\", file${i}, ${size}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
  "// Made at build time from the files named below: change those, not this.\n"
  "#include \"${HEADER}\"\n\nnamespace {\n${arrays}const EmbeddedFile files[] = {\n${table}};\n"
  "}  // namespace\n\nstd::span<const EmbeddedFile> ${FUNCTION}() {\n  return files;\n}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
