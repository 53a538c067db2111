# Fails unless every symbol the graph library exports belongs to its public interface: the control, its
# dispatch interfaces, the text-measuring interface and the class registry. A private class or helper that
# leaks into the dynamic symbol table (a missing visibility setting, an export macro in the wrong place) makes
# it fail.
# Usage: cmake -DLIBRARY=<path of libqograph.so> -P exported_symbols.cmake
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${errors}")
endif()

set(public_types "Qo_Graph|TextMetrics|EventSink|PropertyStore|PropertyBag|Dispatchable")
set(public_functions "createControl|missing|isMissing|memberTable|findMember")
set(allowed
  "^((typeinfo|typeinfo name|vtable) for |(non-)?virtual thunk to )?qograph::(${public_types})(::|$)"
  "^qograph::(${public_functions})\\("
  # the standard library's own template instances (its namespace keeps default visibility)
  "^((typeinfo|typeinfo name) for )?std::"
  # the linker's section markers
  "^(__bss_start|_edata|_end|_init|_fini)$")

string(REPLACE "\n" ";" lines "${listing}")
set(count 0)
set(leaks "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"
  if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  math(EXPR count "${count} + 1")
  set(ok FALSE)
  foreach(pattern IN LISTS allowed)
    if(name MATCHES "${pattern}")
      set(ok TRUE)
      break()
    endif()
  endforeach()
  if(NOT ok)
    string(APPEND leaks "\n  ${name}")
  endif()
endforeach()

foreach(needed "qograph::createControl(" "qograph::Qo_Graph::invoke(" "vtable for qograph::Qo_Graph")
  string(FIND "${listing}" "${needed}" at)
  if(at EQUAL -1)
    string(APPEND leaks "\n  (missing) ${needed}")
  endif()
endforeach()

if(leaks)
  message(FATAL_ERROR "${LIBRARY} exports what is not its public interface:${leaks}")
endif()
message(STATUS "${count} exported symbols, all of the public interface")
