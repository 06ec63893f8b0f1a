# cmake -DSQLITE3=... -DDATABASE=... -P list_tables.cmake: fails unless `sqlite3 DATABASE .tables`
# lists each catalogue table.
execute_process(COMMAND ${SQLITE3} ${DATABASE} .tables OUTPUT_VARIABLE tables RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sqlite3 ${DATABASE} .tables ended with ${status}")
endif()
foreach(table "magprovod.DB" "magnitoPL.db" "namotochnij provod PEL.DB")
  string(FIND "${tables}" "${table}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "${DATABASE} has no table \"${table}\"; .tables lists:\n${tables}")
  endif()
endforeach()
message(STATUS "${tables}")
