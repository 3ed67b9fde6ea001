@echo off
rem Starts Ovalith again after a language switch: the program beside this
rem script, in the background, so that the script returns at once. Only the
rem command processor's own commands are used and the program is named by
rem its full path, so nothing in the current folder can take their place.
rem Exits 1 when the program beside it is missing.
if not exist "%~dp0Ovalith.exe" exit /b 1
start "" "%~dp0Ovalith.exe"
exit /b 0
