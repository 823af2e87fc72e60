# Run by `cmake --install` (see install.cmake): writes a desktop entry whose
# Exec key names the launcher by its absolute installed path, so the entry
# starts the program wherever it is installed, with or without the launchers'
# folder on PATH.
#
# In: LUNEWICK_DESKTOP_TEMPLATE (an entry with Exec=@EXEC@), LUNEWICK_DESKTOP_OUT
# (where to write it), LUNEWICK_LAUNCHER (the launcher's absolute path).

# The launcher's path as the Exec key's program: quoted where it holds a
# character the Exec key reserves (inside the quotes ", `, $ and \ take a
# backslash), every % doubled, then backslashes doubled once more by the
# string rules of the file itself.
function(lunewick_exec_value path out)
  if(path MATCHES "[\n\r]")
    message(FATAL_ERROR "the install prefix holds a line break: ${path}")
  endif()
  set(value "${path}")
  if(NOT value MATCHES "^[A-Za-z0-9_./+,:@=-]+$")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
    string(REPLACE "\\" "\\\\" value "${value}")
  endif()
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

lunewick_exec_value("${LUNEWICK_LAUNCHER}" EXEC)
configure_file("${LUNEWICK_DESKTOP_TEMPLATE}" "${LUNEWICK_DESKTOP_OUT}" @ONLY)
