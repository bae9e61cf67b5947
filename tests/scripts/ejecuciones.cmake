# Tests of the display script's runs that join, end and speak
# (registered beside CMakeLists.txt, with the same variables).
