# cmake -DOUTPUT=<file> -DINPUTS=<a.sql;b.sql> -P concat_sql.cmake
# Writes the inputs one after the other into OUTPUT (a schema followed by the script that changes it).
set(text "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} part)
  string(APPEND text "${part}\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
