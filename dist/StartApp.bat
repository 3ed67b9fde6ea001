@echo off
rem Starts Ovalith again after a language switch: the program beside this
rem script, in the background, so that the script returns at once.
start "" "%~dp0Ovalith.exe"
