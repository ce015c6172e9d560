# SPDX-License-Identifier: MIT
# The layer check's own test: on a small source tree in a temporary folder it passes while
# every include stays at or below its folder's level and fails, naming the file and the
# line, once an include reaching a level up (or naming a folder of no level) is planted.
#   cmake -DCHECKER=<checklevels.cmake> -DLEVELS=<levels.txt> -DWORK=<temporary folder> -P checklevels_test.cmake
cmake_minimum_required(VERSION 3.25)

set(tree ${WORK}/src)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${tree}/core/base/low.h "#pragma once\n")
file(WRITE ${tree}/core/config/settings.h "#pragma once\n#include \"core/base/low.h\"\n")
file(WRITE ${tree}/core/features/feature.cpp
     "#include \"core/features/feature.h\"\n\n#include \"core/config/settings.h\"\n")
file(WRITE ${tree}/ui/window.cpp "#include \"core/features/feature.h\"\n")

# Runs the check on the tree; expect is "pass" or the text its failure must hold.
function(expect_check case expect)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLEVELS=${LEVELS} -P ${CHECKER}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expect STREQUAL "pass")
        if(NOT code EQUAL 0)
            message(FATAL_ERROR "${case}: the check failed on a clean tree:\n${out}${err}")
        endif()
    elseif(code EQUAL 0)
        message(FATAL_ERROR "${case}: the check passed:\n${out}${err}")
    else()
        string(FIND "${err}" "${expect}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${case}: the failure does not say \"${expect}\":\n${err}")
        endif()
    endif()
    message(STATUS "${case}: as expected")
endfunction()

expect_check("clean tree" pass)

file(WRITE ${tree}/core/base/planted.h "#pragma once\n#include \"core/config/settings.h\"\n")
expect_check("level 0 including level 3"
             "core/base/planted.h:2: level 0 (core/base/) includes core/config/settings.h of level 3")
file(REMOVE ${tree}/core/base/planted.h)

file(WRITE ${tree}/core/config/planted.cpp "#include \"core/config/settings.h\"\n  #  include \"core/features/feature.h\"\n")
expect_check("level 3 including level 4, indented"
             "core/config/planted.cpp:2: level 3 (core/config/) includes core/features/feature.h of level 4")
file(REMOVE ${tree}/core/config/planted.cpp)

file(WRITE ${tree}/ui/planted.cpp "#include \"core/app/result.h\"\n")
expect_check("a folder in no level" "ui/planted.cpp:1: core/app/result.h: core/app/ is in no level")
file(REMOVE ${tree}/ui/planted.cpp)

expect_check("clean again" pass)
