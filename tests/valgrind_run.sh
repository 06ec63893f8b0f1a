#!/bin/sh
# Runs a program under valgrind's memcheck: no memory error and no leak of ours, and the program's own
# exit status as expected. valgrind reports its findings with status 100, apart from the program's own
# statuses (psu-calc ends a stopped design with 1).
#   valgrind_run.sh EXPECTED-STATUS SUPPRESSIONS PROGRAM [ARGUMENTS...]
expected=$1
suppressions=$2
shift 2
valgrind --error-exitcode=100 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --suppressions="$suppressions" -q "$@" >/dev/null
status=$?
if [ "$status" -eq 100 ]; then
  echo "valgrind found errors or leaks in: $*"
  exit 1
fi
if [ "$status" -ne "$expected" ]; then
  echo "exit status $status instead of $expected: $*"
  exit 1
fi
echo "memcheck clean: $*"
