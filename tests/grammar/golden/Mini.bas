Attribute VB_Name = "Mini"
Option Explicit
'//////////////////////////////////////////////////////////////////////////////////////////////////////////////
' Módulo de carga del lenguaje Mini
'
'	para ejecutar escriba Mini.CargaLenguaje(LumoraControl)
'	siendo LumoraControl en control Lumora donde desea inyectar el lenguaje.
'
'//////////////////////////////////////////////////////////////////////////////////////////////////////////////

Public Sub CargaLenguaje(LumoraRefParam As Lumora)

	'Esta función carga la tabla SLR en un control Lumora
	'que ha sido pasado por referencia como parámetro.

	Mini.CargaTokensLenguaje LumoraRefParam
	Mini.CargaGramaticaLenguaje LumoraRefParam
	LumoraRefParam.SetDimensionTablaSLR 3, 3

	LumoraRefParam.SetElementoTablaSLR 2, 2, 1000
	LumoraRefParam.SetElementoTablaSLR 1, 3, 1
	LumoraRefParam.SetElementoTablaSLR 1, 1, 2
	LumoraRefParam.SetElementoTablaSLR 3, 2, -1

	LumoraRefParam.InsertarSimboloGramatica "a"
	LumoraRefParam.InsertarSimboloGramatica "$"
	LumoraRefParam.InsertarSimboloGramatica "S"

End Sub


Public Sub CargaTokensLenguaje(LumoraRefParam As Lumora)


'Función para cargar las definiciones léxicas de los tokens del lenguaje:

	LumoraRefParam.SetER "a", "a", True, 1, "", 0, 255
	LumoraRefParam.SetER "" & Chr$(34) & "[^" & Chr$(34) & "]*" & Chr$(34) & "", "cadena", True, 5, "cadena entre " & Chr$(34) & " y " & Chr$(34) & "", 0, 32768
	LumoraRefParam.SetER "[0-9]+", "num", True, 7, "número" & Chr$(9) & "entero", 10, 65280

End Sub



Public Sub CargaGramaticaLenguaje(LumoraRefParam As Lumora)


'Función para cargar las reglas del lenguaje Mini

	LumoraRefParam.SetRegla "S -> a"

End Sub


