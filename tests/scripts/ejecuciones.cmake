# Tests of the display script's runs that join, end and speak
# (registered beside CMakeLists.txt, with the same variables).

# A signal that comes while the run does a step whole is kept, and one that
# reaches a process the run forked before it became its command leaves the
# end to the run.
foreach(caso arranque lista aviso bifurcacion)
  add_test(NAME tst_senal_retenida_${caso}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tst_senal_retenida.sh ${guion_pantalla} ${ayudante} ${caso})
  set_tests_properties(tst_senal_retenida_${caso} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endforeach()

# A peripheral that joins while the run of Vescora's display ends, or after
# it was killed.
foreach(caso nombrado tarde reutilizado reemplazada)
  add_test(NAME tst_periferico_al_cerrar_${caso}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tst_periferico_al_cerrar.sh ${guion_pantalla} ${ayudante} ${caso})
  set_tests_properties(tst_periferico_al_cerrar_${caso} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()
set_tests_properties(tst_periferico_al_cerrar_reutilizado tst_periferico_al_cerrar_reemplazada PROPERTIES LABELS root)

# The other private folder's case runs the real Vescora and Lampex, each
# started with XDG_RUNTIME_DIR set or not, and their start takes longer.
set_property(TEST tst_mensajes_pantalla_carpetas APPEND PROPERTY ENVIRONMENT
             VESCORA_PRINCIPAL=$<TARGET_FILE:vescora> VESCORA_LAMPEX=$<TARGET_FILE:lampex>)
set_tests_properties(tst_mensajes_pantalla_carpetas PROPERTIES TIMEOUT 600)
